/*
 * Turns a start cell and a pointer cell into a straight line, then reads the board cells along it.
 */
#include "game/games/g13_word_search/SelectionRule.h"

#include <algorithm>
#include <cstdlib>

namespace game::wordsearch {

int AssignKeepSign(int a, int b) { return a < 0 ? -std::abs(b) : std::abs(b); }

Position SnapSelection(Position start, Position pointer, int columnCount) {
    int dc = pointer.col - start.col;
    int dr = pointer.row - start.row;
    if (dc == 0 || dr == 0 || dr == dc) return pointer;
    const int a = std::abs(dc), b = std::abs(dr);
    if (a > b) {
        // With 5 columns and 3 rows, 5 - 3 <= 3 gives a 3 by 3 diagonal; with 5 and 2 the row
        // offset drops to 0.
        if (a - b <= b) dc = AssignKeepSign(dc, dr);
        else dr = 0;
    } else {
        // Here the diagonal can reach past the pointer's column: 2 columns and 3 rows become 3 and
        // 3, hence the column checks below.
        if (b - a <= a) dc = AssignKeepSign(dc, dr);
        else dc = 0;
    }
    if (start.col + dc < 0) {
        // Both offsets shrink together to stay diagonal: from column 1, -3 and 3 become -1 and 1.
        dc = -start.col;
        dr = AssignKeepSign(dr, start.col);
    }
    if (start.col + dc >= columnCount) {
        dc = columnCount - 1 - start.col;
        dr = AssignKeepSign(dr, dc);
    }
    return {start.row + dr, start.col + dc};
}

std::vector<Cell> ReadSelection(const Board& board, Position start, Position end) {
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    const int dr = sign(end.row - start.row), dc = sign(end.col - start.col);
    const int n = std::max(std::abs(end.row - start.row), std::abs(end.col - start.col));
    std::vector<Cell> out;
    // Both ends count, so equal start and end give one cell.
    for (int k = 0; k <= n; ++k) {
        const int r = start.row + k * dr, c = start.col + k * dc;
        if (r < 0 || r >= board.rowCount || c < 0 || c >= board.columnCount) break;
        out.push_back(board.boardCharacters[r][c]);
    }
    return out;
}

}  // namespace game::wordsearch
