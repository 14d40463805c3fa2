#pragma once
// Where a board's words go, and the filler round them, on symbols (see CellSymbols). In
// three steps within one time budget:
//   1. Attempts, the game's own way: each word in turn, longest first, at a random start in
//      a random direction, crossing where a cell already holds its letter; the attempt that
//      places the most words is kept. On the game's boards the first attempt or two place
//      every word.
//   2. When the attempts leave words out: a depth-first search for a board with more words,
//      longest word first and the placements sharing the most cells first. It restarts with
//      a step limit that doubles each time, so it does not sink into one corner of a huge
//      tree, and the last run that ends within its limit has looked at every board.
//   3. The fill: every blank cell gets a filler symbol that completes no filter word.
// It stops as soon as no better board is possible: every word placed, as many placed as
// the upper bound allows, or the search exhausted. The clock is read inside every step, the
// fill's included, so a request of any size keeps to its budget.
#include <cstdint>
#include <vector>

#include "game/games/g13_word_search/CellSymbols.h"

namespace game::wordsearch {

enum class StopReason { AllPlaced, Bound, Exhausted, Budget };
// "all_placed", "bound", "exhausted", "budget".
const char* StopReasonName(StopReason reason);

struct SymbolRequest {
    int rows = 0, cols = 0;
    std::vector<SymbolWord> words;  // placed in this order; an empty word is never placed
    std::vector<SymbolWord> filterWords;
    std::vector<Symbol> filler;  // drawn from uniformly, so a repeated symbol weighs more
    int64_t budgetMs = 2000;
};

// Cell k of word `word` (an index into the request's words) is at
// (row + k × dr, col + k × dc).
struct SymbolPlacement {
    int word = 0;
    int row = 0, col = 0, dr = 0, dc = 0;
};

struct SearchResult {
    bool filled = false;          // false: some blank cell could take no filler symbol, or
    bool fillOverBudget = false;  // the fill met the end of the budget first
    std::vector<Symbol> cells;  // rows × cols, row by row
    std::vector<SymbolPlacement> placed;  // in the order of the request's words
    StopReason stopped = StopReason::Budget;
    int upperBound = 0;           // the most words any board can hold, as far as it is known
    int attempts = 0;             // of step 1
    int64_t searchSteps = 0;      // of step 2: boards looked at
    double firstFullMs = -1;      // when a board held every word; -1 if none did
    double bestMs = 0;            // when the board kept was found
    double elapsedMs = 0;         // the whole run, the fill included
};

class PlacementSearch {
public:
    // The whole generation; the same seed gives the same board unless the budget cuts it.
    static SearchResult Run(const SymbolRequest& request, uint64_t seed);

    // A cheap upper bound on the words one board can hold: a word longer than the board's
    // longer side, or holding a filter word either way round, never fits; words that share
    // no symbol with any other word can never share a cell, so only as many of them as
    // their letters fit in the cells (shortest first) can be placed.
    static int UpperBound(const SymbolRequest& request);
    // Whether this word can be placed on an empty board at all (the first two reasons above).
    static bool CanEverFit(const SymbolRequest& request, const SymbolWord& word);

private:
    // UpperBound, and the words that can ever fit when fittingWords is given.
    static int Bound(const SymbolRequest& request, std::vector<int>* fittingWords);
};

}  // namespace game::wordsearch
