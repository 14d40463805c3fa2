#pragma once
// Turns a board's words into a finished board: the words hidden along the eight
// directions, crossing where they share a letter, the rest filled so that no filter word
// can be read anywhere (PlacementSearch does the work, on symbols). Generate is plain and
// synchronous; CreateBoard runs it on the engine's worker for boards and hands the board
// back through the main-thread queue.
//
// A board's cell holds one character as a reader sees it, which may be several code units
// (a Devanagari akshara): words are split into cells (SplitCells) and the search compares
// cells only for equality, as symbols.
#include <cstdint>
#include <functional>
#include <optional>

#include "game/games/g13_word_search/PlacementSearch.h"
#include "game/games/g13_word_search/WordSearchData.h"

namespace game::wordsearch {

class BoardCreator {
public:
    static constexpr char16_t kBlank = u' ';

    // Each generation draws from its own generator, seeded from the main thread's
    // engine generator: a run started with a seed replays its boards, and one without a
    // seed gets unpredictable boards (the engine generator is seeded from the clock then).
    static void CreateBoard(BoardConfig boardConfig, std::function<void(std::optional<Board>)> onBoardCompleted);

    struct Report {
        double firstFullMs = -1;  // time to the first board with every word; -1 if none
        double bestMs = 0;        // time to the board kept
        double elapsedMs = 0;     // the whole generation
        int attempts = 0;
        int64_t searchSteps = 0;
        int upperBound = 0;  // the most words a board can hold, as far as is known
        StopReason stopped = StopReason::Budget;
        bool fillFailed = false;      // every filler letter formed a filter word in some cell,
        bool fillOverBudget = false;  // or the fill met the end of the budget first
    };
    // The whole generation, config's words sorted longest first; none when a blank cell
    // cannot get a filler letter (logged, unless quiet: a caller that says so itself).
    static std::optional<Board> Generate(BoardConfig& config, uint64_t seed, Report* report = nullptr, bool quiet = false);
};

}  // namespace game::wordsearch
