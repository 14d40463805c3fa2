/*
 * Translates between words and the symbols PlacementSearch works on. Generate splits words into
 * cells, maps the cells to symbols, runs the search and maps the outcome back into a Board.
 * CreateBoard draws a seed, runs Generate on the board worker and posts the callback to the main
 * thread, with no board if generation failed.
 */
#include "game/games/g13_word_search/BoardCreator.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/platform/Worker.h"
#include "game/games/g13_word_search/CellSymbols.h"

namespace game::wordsearch {

namespace {
// Frames wait for its boards: a fixed-step run then gives a board its real time.
engine::Worker& BoardWorker() {
    static engine::Worker worker("word boards", engine::Worker::Frames::Wait);
    return worker;
}
}  // namespace

void BoardCreator::CreateBoard(BoardConfig boardConfig, std::function<void(std::optional<Board>)> onBoardCompleted) {
    // Drawn before the job is queued, so the seeds follow the order of the requests and not the
    // worker's timing.
    const uint64_t seed = (static_cast<uint64_t>(engine::Random::Global().Next()) << 32) | engine::Random::Global().Next();
    BoardWorker().Submit([config = std::move(boardConfig), seed, callback = std::move(onBoardCompleted)]() mutable {
        std::optional<Board> board = Generate(config, seed);
        engine::MainThread::Post([callback = std::move(callback), board = std::move(board)]() mutable {
            callback(std::move(board));
        });
    });
}

// Sorts config.words in place, words of equal length keeping their order. Placements refer to
// words by their index in this sorted list.
std::optional<Board> BoardCreator::Generate(BoardConfig& config, uint64_t seed, Report* report, bool quiet) {
    // Longest first, counted in cells: a Devanagari akshara is one cell of several units.
    std::stable_sort(config.words.begin(), config.words.end(),
                     [](const Word& a, const Word& b) { return CellCount(a) > CellCount(b); });
    // Words, filter words and filler share one table, so equal cells get equal symbols in all
    // three.
    CellSymbols<Cell> symbols{Cell(1, kBlank)};
    SymbolRequest request;
    // Negative sizes become 0, because they later set the sizes of the board's vectors.
    request.rows = std::max(0, config.rowCount);
    request.cols = std::max(0, config.columnCount);
    request.budgetMs = config.timeBudgetMs;
    bool warned = false;
    for (const Word& w : config.words) {
        if (w.empty() && !warned && !quiet) {
            engine::Log::Warning("[WordSearch] One of the words what an empty string.");
            warned = true;
        }
        // Empty words are added too: skipping one would shift the indexes that placements use to
        // look up config.words.
        request.words.push_back(symbols.WordOf(SplitCells(w)));
    }
    for (const Word& f : config.filterWords) request.filterWords.push_back(symbols.WordOf(SplitCells(f)));
    request.filler = symbols.WordOf(SplitCells(config.fillerAlphabet));

    const SearchResult found = PlacementSearch::Run(request, seed);
    // Filled in before the failure check, so a caller that gets no board can still read why.
    if (report) {
        *report = {found.firstFullMs, found.bestMs,     found.elapsedMs, found.attempts,      found.searchSteps,
                   found.upperBound,  found.stopped,    !found.filled,   found.fillOverBudget};
    }
    if (!found.filled) {
        if (!quiet && found.fillOverBudget) {
            engine::Log::Error("[WordSearch] The board could not be filled within its time budget.");
        } else if (!quiet) {
            engine::Log::Error(
                "[WordSearch] A random character could not be placed because all letters in the randomCharacters "
                "list create a word in filterWords.");
        }
        return std::nullopt;
    }
    Board board;
    board.rowCount = request.rows;
    board.columnCount = request.cols;
    board.boardCharacters.assign(request.rows, std::vector<Cell>(request.cols, Cell(1, kBlank)));
    for (int r = 0; r < request.rows; ++r) {
        // The search returns its cells row by row: on a board 10 wide, row 2, column 3 is cell 23.
        for (int c = 0; c < request.cols; ++c) board.boardCharacters[r][c] = symbols.CellOf(found.cells[r * request.cols + c]);
    }
    for (const SymbolPlacement& p : found.placed) {
        board.wordPlacements.push_back({config.words[p.word], Position(p.row, p.col), p.dr, p.dc});
        board.usedWords.push_back(config.words[p.word]);
    }
    return board;
}

}  // namespace game::wordsearch
