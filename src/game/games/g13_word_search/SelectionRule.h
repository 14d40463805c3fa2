#pragma once
// How a drag becomes a straight selection: from the start cell along one of the eight
// directions. A pointer roughly between two directions (the larger offset at most twice
// the smaller) is taken as the diagonal of the row distance, and a diagonal that would
// leave the board sideways is cut to end in its first or last column.
#include <vector>

#include "game/games/g13_word_search/WordSearchData.h"

namespace game::wordsearch {

// |b| with the sign of a (a < 0 gives -|b|, a >= 0 gives +|b|).
int AssignKeepSign(int a, int b);

// The cell the selection ends in, for a pointer over the cell `pointer`.
Position SnapSelection(Position start, Position pointer, int columnCount);

// The cells of a straight selection from start to end, in that order.
std::vector<Cell> ReadSelection(const Board& board, Position start, Position end);

}  // namespace game::wordsearch
