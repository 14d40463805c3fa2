#include "game/games/g13_word_search/BoardCreator.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/Worker.h"

namespace game::wordsearch {

namespace {
bool OnBoard(const Board& b, int r, int c) { return r >= 0 && r < b.rowCount && c >= 0 && c < b.columnCount; }

// Frames wait for its boards: a fixed-step run then gives a board its real time.
engine::Worker& BoardWorker() {
    static engine::Worker worker("word boards", engine::Worker::Frames::Wait);
    return worker;
}
}  // namespace

void BoardCreator::CreateBoard(BoardConfig boardConfig, std::function<void(std::optional<Board>)> onBoardCompleted) {
    const uint64_t seed = (static_cast<uint64_t>(engine::Random::Global().Next()) << 32) | engine::Random::Global().Next();
    BoardWorker().Submit([config = std::move(boardConfig), seed, callback = std::move(onBoardCompleted)]() mutable {
        std::optional<Board> board = Generate(config, seed);
        engine::MainThread::Post([callback = std::move(callback), board = std::move(board)]() mutable {
            callback(std::move(board));
        });
    });
}

std::optional<Board> BoardCreator::Generate(BoardConfig& config, uint64_t seed, Timing* timing) {
    std::stable_sort(config.words.begin(), config.words.end(),
                     [](const Word& a, const Word& b) { return a.size() > b.size(); });
    engine::Pcg32 random(seed);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    auto elapsedMs = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };

    std::optional<Board> best;
    Timing t;
    for (;;) {
        if (t.attempts > 0 && elapsedMs() >= static_cast<double>(config.timeBudgetMs)) break;
        Board fresh;
        fresh.rowCount = config.rowCount;
        fresh.columnCount = config.columnCount;
        fresh.boardCharacters.assign(std::max(0, config.rowCount),
                                     std::vector<char16_t>(std::max(0, config.columnCount), kBlank));
        PlaceWordsOnBoard(config, random, fresh);
        t.attempts += 1;
        if (!best || fresh.usedWords.size() > best->usedWords.size()) {
            best = std::move(fresh);
            t.bestMs = elapsedMs();
        }
        if (best->usedWords.size() == config.words.size()) {
            t.firstFullMs = t.bestMs;
            break;
        }
    }
    if (timing) *timing = t;

    for (int r = 0; r < best->rowCount; ++r) {
        for (int c = 0; c < best->columnCount; ++c) {
            if (best->boardCharacters[r][c] != kBlank) continue;
            Word candidates = config.fillerAlphabet;
            for (;;) {
                if (candidates.empty()) {
                    engine::Log::Error(
                        "[WordSearch] A random character could not be placed because all letters in the randomCharacters "
                        "list create a word in filterWords.");
                    return std::nullopt;
                }
                const uint32_t i = random.Below(static_cast<uint32_t>(candidates.size()));
                best->boardCharacters[r][c] = candidates[i];
                candidates.erase(i, 1);
                if (!CheckForFilterWord(config, *best, {r, c})) break;
            }
        }
    }
    return best;
}

void BoardCreator::PlaceWordsOnBoard(const BoardConfig& config, engine::Pcg32& random, Board& board) {
    for (const Word& word : config.words) {
        if (word.empty()) {
            engine::Log::Warning("[WordSearch] One of the words what an empty string.");
            continue;
        }
        PlaceWordOnBoard(config, random, board, word);
    }
}

bool BoardCreator::PlaceWordOnBoard(const BoardConfig& config, engine::Pcg32& random, Board& board, const Word& word) {
    const int n = static_cast<int>(word.size());
    std::vector<Position> starts = CandidateStarts(board.boardCharacters, word[0]);
    std::vector<Position> written;
    while (!starts.empty()) {
        const uint32_t i = random.Below(static_cast<uint32_t>(starts.size()));
        const Position p = starts[i];
        starts.erase(starts.begin() + i);
        std::vector<Direction> directions = DirectionList();
        while (!directions.empty()) {
            const uint32_t j = random.Below(static_cast<uint32_t>(directions.size()));
            const Direction d = directions[j];
            directions.erase(directions.begin() + j);
            if (!OnBoard(board, p.row + (n - 1) * d.vertical, p.col + (n - 1) * d.horizontal)) continue;
            bool fits = true;
            for (int k = 0; k < n && fits; ++k) {
                const char16_t cell = board.boardCharacters[p.row + k * d.vertical][p.col + k * d.horizontal];
                fits = cell == kBlank || cell == word[k];
            }
            if (!fits) continue;
            written.clear();
            for (int k = 0; k < n; ++k) {
                char16_t& cell = board.boardCharacters[p.row + k * d.vertical][p.col + k * d.horizontal];
                if (cell == kBlank) {
                    cell = word[k];
                    written.emplace_back(p.row + k * d.vertical, p.col + k * d.horizontal);
                }
            }
            bool filtered = false;
            for (int k = 0; k < n && !filtered; ++k) {
                filtered = CheckForFilterWord(config, board, {p.row + k * d.vertical, p.col + k * d.horizontal});
            }
            if (filtered) {
                for (const Position& w : written) board.boardCharacters[w.row][w.col] = kBlank;
                continue;
            }
            board.wordPlacements.push_back({word, p, d.vertical, d.horizontal});
            board.usedWords.push_back(word);
            return true;
        }
    }
    return false;
}

std::vector<Position> BoardCreator::CandidateStarts(const std::vector<std::vector<char16_t>>& cells, char16_t c) {
    std::vector<Position> out;
    for (int r = 0; r < static_cast<int>(cells.size()); ++r) {
        for (int col = 0; col < static_cast<int>(cells[r].size()); ++col) {
            if (cells[r][col] == kBlank || cells[r][col] == c) out.emplace_back(r, col);
        }
    }
    return out;
}

bool BoardCreator::CheckForFilterWord(const BoardConfig& config, const Board& board, Position pos) {
    const char16_t ch = board.boardCharacters[pos.row][pos.col];
    if (ch == kBlank) return false;
    const std::vector<Direction> directions = DirectionList();
    for (const Word& f : config.filterWords) {
        const int len = static_cast<int>(f.size());
        for (std::size_t i = f.find(ch); i != Word::npos; i = f.find(ch, i + 1)) {
            for (const Direction& d : directions) {
                const int sr = pos.row - static_cast<int>(i) * d.vertical;
                const int sc = pos.col - static_cast<int>(i) * d.horizontal;
                bool all = true;
                for (int k = 0; k < len && all; ++k) {
                    const int r = sr + k * d.vertical, c = sc + k * d.horizontal;
                    all = OnBoard(board, r, c) && board.boardCharacters[r][c] == f[k];
                }
                if (all) return true;
            }
        }
    }
    return false;
}

}  // namespace game::wordsearch
