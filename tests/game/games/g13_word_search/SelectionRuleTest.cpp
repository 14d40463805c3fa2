// How a drag snaps to one of the eight directions.
#include <gtest/gtest.h>

#include "game/games/g13_word_search/SelectionRule.h"

namespace {

using namespace game::wordsearch;

TEST(SelectionRuleTest, SnapsADragToTheNearestOfTheEightDirections) {
    struct Case {
        Position start, pointer, end;
    } cases[] = {
        {{2, 2}, {3, 5}, {2, 5}},   // 3 right, 1 down: the horizontal run of 4
        {{2, 2}, {4, 5}, {4, 4}},   // 3 right, 2 down: the diagonal 2 down, 2 right
        {{2, 2}, {4, 3}, {4, 4}},   // 1 right, 2 down: the diagonal
        {{2, 2}, {5, 3}, {5, 2}},   // 1 right, 3 down: the vertical run of 4
        {{5, 1}, {3, 0}, {4, 0}},   // the diagonal 2 up, 2 left is cut at the left side
        {{2, 2}, {2, 2}, {2, 2}},   // one cell
        {{2, 2}, {0, 4}, {0, 4}},   // up-right, as it is
        {{2, 2}, {2, 0}, {2, 0}},   // left, as it is
        {{4, 4}, {0, 3}, {0, 4}},   // 1 left, 4 up: vertical
        {{1, 6}, {3, 9}, {2, 7}},   // down-right would need column 8 on a 8-column board: cut to the last column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.start.row << "," << c.start.col << " to " << c.pointer.row << ","
                                        << c.pointer.col);
        const Position end = SnapSelection(c.start, c.pointer, 8);
        EXPECT_EQ(end.row, c.end.row);
        EXPECT_EQ(end.col, c.end.col);
    }
}

TEST(SelectionRuleTest, KeepSignTakesTheSizeOfOneAndTheSignOfTheOther) {
    EXPECT_EQ(AssignKeepSign(-3, 2), -2);
    EXPECT_EQ(AssignKeepSign(3, -2), 2);
    EXPECT_EQ(AssignKeepSign(0, -5), 5);
}

}  // namespace
