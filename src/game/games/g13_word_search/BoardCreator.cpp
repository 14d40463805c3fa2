#include "game/games/g13_word_search/BoardCreator.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "game/games/g13_word_search/AsyncTask.h"

namespace game::wordsearch {

namespace {
bool OnBoard(const BoardCreator::UnitBoard& b, int r, int c) {
    return r >= 0 && r < b.rowCount && c >= 0 && c < b.columnCount;
}

// A stand-in code unit for every cell of several units; a cell of one unit stands for
// itself, so a board of such cells is placed exactly as if there were no cells at all.
class CellUnits {
public:
    // False when the words hold more different cells of several units than there are
    // stand-ins.
    bool Add(const std::vector<Cell>& cells) {
        for (const Cell& c : cells) {
            if (c.size() == 1 || units_.contains(c)) continue;
            while (next_ <= kLast && taken_.contains(next_)) ++next_;
            if (next_ > kLast) return false;
            units_[c] = next_;
            cells_[next_] = c;
            ++next_;
        }
        return true;
    }
    // Units that stand for themselves must not be handed out as stand-ins.
    void Reserve(const std::vector<Cell>& cells) {
        for (const Cell& c : cells) {
            if (c.size() == 1) taken_.insert(c[0]);
        }
    }
    Word Units(const std::vector<Cell>& cells) const {
        Word out;
        for (const Cell& c : cells) out.push_back(c.size() == 1 ? c[0] : units_.at(c));
        return out;
    }
    Cell CellOf(char16_t unit) const {
        auto it = cells_.find(unit);
        return it == cells_.end() ? Cell(1, unit) : it->second;
    }

private:
    static constexpr char16_t kFirst = 0xE000, kLast = 0xF8FF;
    std::map<Cell, char16_t> units_;
    std::map<char16_t, Cell> cells_;
    std::set<char16_t> taken_;
    char16_t next_ = kFirst;
};
}  // namespace

void BoardCreator::CreateBoard(BoardConfig boardConfig, std::function<void(std::optional<Board>)> onBoardCompleted) {
    const uint64_t seed = (static_cast<uint64_t>(engine::Random::Global().Next()) << 32) | engine::Random::Global().Next();
    auto config = std::make_shared<BoardConfig>(std::move(boardConfig));
    AsyncTask::Start(
        [config, seed]() -> std::any {
            std::optional<Board> board = Generate(*config, seed);
            if (!board) return {};
            return std::move(*board);
        },
        [callback = std::move(onBoardCompleted)](std::any result) {
            if (auto* board = std::any_cast<Board>(&result)) callback(std::move(*board));
            else callback(std::nullopt);
        });
}

std::optional<Board> BoardCreator::Generate(BoardConfig& config, uint64_t seed, Timing* timing) {
    // The words, filter words and filler alphabet as cells, then as one unit a cell.
    std::vector<std::vector<Cell>> wordCells, filterCells;
    for (const Word& w : config.words) wordCells.push_back(SplitCells(w));
    for (const Word& f : config.filterWords) filterCells.push_back(SplitCells(f));
    const std::vector<Cell> fillerCells = SplitCells(config.fillerAlphabet);
    auto anyWide = [](const std::vector<Cell>& cells) {
        return std::any_of(cells.begin(), cells.end(), [](const Cell& c) { return c.size() != 1; });
    };
    const bool wide = anyWide(fillerCells) || std::any_of(wordCells.begin(), wordCells.end(), anyWide) ||
                      std::any_of(filterCells.begin(), filterCells.end(), anyWide);
    CellUnits units;
    bool room = true;
    if (wide) {  // only then are stand-ins needed, and the units they must avoid
        for (const auto& w : wordCells) units.Reserve(w);
        for (const auto& f : filterCells) units.Reserve(f);
        units.Reserve(fillerCells);
        room = units.Add(fillerCells);
        for (const auto& w : wordCells) room = room && units.Add(w);
        for (const auto& f : filterCells) room = room && units.Add(f);
    }
    if (!room) {
        engine::Log::Error("[WordSearch] The words and the filler alphabet hold too many different characters for one board.");
        return std::nullopt;
    }
    // Longest first, by cells.
    std::vector<std::size_t> order(config.words.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return wordCells[a].size() > wordCells[b].size(); });
    BoardConfig placing;
    placing.rowCount = config.rowCount;
    placing.columnCount = config.columnCount;
    placing.timeBudgetMs = config.timeBudgetMs;
    placing.fillerAlphabet = units.Units(fillerCells);
    for (const auto& f : filterCells) placing.filterWords.push_back(units.Units(f));
    std::vector<Word> sorted;
    std::map<Word, Word> wordOfUnits;
    for (std::size_t i : order) {
        placing.words.push_back(units.Units(wordCells[i]));
        wordOfUnits.emplace(placing.words.back(), config.words[i]);
        sorted.push_back(std::move(config.words[i]));
    }
    config.words = std::move(sorted);

    engine::Pcg32 random(seed);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    auto elapsedMs = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };

    std::optional<UnitBoard> best;
    Timing t;
    for (;;) {
        if (t.attempts > 0 && elapsedMs() >= static_cast<double>(placing.timeBudgetMs)) break;
        UnitBoard fresh;
        fresh.rowCount = placing.rowCount;
        fresh.columnCount = placing.columnCount;
        fresh.boardCharacters.assign(std::max(0, placing.rowCount),
                                     std::vector<char16_t>(std::max(0, placing.columnCount), kBlank));
        PlaceWordsOnBoard(placing, random, fresh);
        t.attempts += 1;
        if (!best || fresh.usedWords.size() > best->usedWords.size()) {
            best = std::move(fresh);
            t.bestMs = elapsedMs();
        }
        if (best->usedWords.size() == placing.words.size()) {
            t.firstFullMs = t.bestMs;
            break;
        }
    }
    if (timing) *timing = t;

    for (int r = 0; r < best->rowCount; ++r) {
        for (int c = 0; c < best->columnCount; ++c) {
            if (best->boardCharacters[r][c] != kBlank) continue;
            Word candidates = placing.fillerAlphabet;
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
                if (!CheckForFilterWord(placing, *best, {r, c})) break;
            }
        }
    }

    Board board;
    board.rowCount = best->rowCount;
    board.columnCount = best->columnCount;
    for (const auto& row : best->boardCharacters) {
        board.boardCharacters.emplace_back();
        for (char16_t unit : row) board.boardCharacters.back().push_back(units.CellOf(unit));
    }
    for (const Word& w : best->usedWords) board.usedWords.push_back(wordOfUnits.at(w));
    for (WordPlacement p : best->wordPlacements) {
        p.word = wordOfUnits.at(p.word);
        board.wordPlacements.push_back(std::move(p));
    }
    return board;
}

void BoardCreator::PlaceWordsOnBoard(const BoardConfig& config, engine::Pcg32& random, UnitBoard& board) {
    for (const Word& word : config.words) {
        if (word.empty()) {
            engine::Log::Warning("[WordSearch] One of the words what an empty string.");
            continue;
        }
        PlaceWordOnBoard(config, random, board, word);
    }
}

bool BoardCreator::PlaceWordOnBoard(const BoardConfig& config, engine::Pcg32& random, UnitBoard& board, const Word& word) {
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

bool BoardCreator::CheckForFilterWord(const BoardConfig& config, const UnitBoard& board, Position pos) {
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
