// The hidden-object search's decisions without a screen: difficulty, decoys, grid, icons
// and the layout table.
#include <gtest/gtest.h>

#include <set>

#include "game/games/g06_hidden_objects/HiddenObjectsRules.h"

namespace {

using game::HiddenObjectsRules;

// Checks the static functions of HiddenObjectsRules with plain numbers, so no scene or renderer is
// built and the tests can run in any order. Some tests depend on the same figures: the 16 : 9
// layout entry spans 15.4 by 7.2, and the grid test counts cells on a field of that size. A change
// to that entry therefore has to be carried over to the grid numbers by hand. Other tests walk
// whole ranges or the whole layout table, so a new table entry is checked without adding a case.
TEST(HiddenObjectsRulesTest, DifficultyTable) {
    struct Case {
        int difficulty;
        float gap, time, loss;
    };
    // Difficulties 0 and 7 lie outside 1 to 3 and must get the values of difficulty 3.
    for (const Case c : {Case{1, 1.2f, 25, 1}, Case{2, 1.0f, 18, 1}, Case{3, 0.85f, 15, 2}, Case{0, 0.85f, 15, 2},
                         Case{7, 0.85f, 15, 2}}) {
        SCOPED_TRACE(c.difficulty);
        const game::HiddenObjectsDifficulty d = HiddenObjectsRules::ForDifficulty(c.difficulty);
        EXPECT_FLOAT_EQ(d.objectGap, c.gap);
        EXPECT_FLOAT_EQ(d.time, c.time);
        EXPECT_FLOAT_EQ(d.timeLoss, c.loss);
    }
}

TEST(HiddenObjectsRulesTest, ADecoyNeverShowsTheHiddenKind) {
    // A draw that misses the hidden kind is kept, so 2 against 5 stays 2. A clash steps down by
    // one, 4 to 3, except at kind 0, where stepping down would give -1.
    EXPECT_EQ(HiddenObjectsRules::DecoyKind(0, 0), 1) << "a clash on kind 0 takes kind 1";
    EXPECT_EQ(HiddenObjectsRules::DecoyKind(4, 4), 3);
    EXPECT_EQ(HiddenObjectsRules::DecoyKind(2, 5), 2);
    // Starts at two kinds because with a single kind there is no other to show. DecoyKind is not
    // told how many kinds exist, so its answer has to stay in range for each count.
    for (int kinds = 2; kinds <= 6; ++kinds) {
        for (int hidden = 0; hidden < kinds; ++hidden) {
            for (int drawn = 0; drawn < kinds; ++drawn) {
                const int k = HiddenObjectsRules::DecoyKind(drawn, hidden);
                EXPECT_NE(k, hidden) << kinds << " " << hidden << " " << drawn;
                EXPECT_GE(k, 0);
                EXPECT_LT(k, kinds);
            }
        }
    }
}

TEST(HiddenObjectsRulesTest, TheDefaultFieldHoldsEightRowsOfSixteenAtAGapOfOne) {
    // Edges at x -7.7 and 7.7, y -4 and 3.2.
    const float width = 15.4f, height = 7.2f;
    // 15 whole gaps fit into 15.4, and the 0.4 left over is split into 0.2 on either side.
    EXPECT_NEAR(HiddenObjectsRules::GapMargin(width, 1), 0.2f, 1e-5f);
    const auto cells = HiddenObjectsRules::DecoyGrid(width, height, 1);
    ASSERT_EQ(cells.size(), 8u * 16u);
    std::set<float> rows;
    // A set of exact floats counts rows only if all cells of a row share the very same y.
    for (auto c : cells) rows.insert(c.y);
    EXPECT_EQ(rows.size(), 8u);
    // Only x is centred. Rows start at 0 and the eighth lies at 7, which leaves the spare 0.2 of
    // the height above them.
    EXPECT_NEAR(cells.front().x, 0.2f, 1e-5f);
    EXPECT_NEAR(cells.front().y, 0.0f, 1e-5f);
    EXPECT_NEAR(cells.back().x, 15.2f, 1e-4f);
    EXPECT_NEAR(cells.back().y, 7.0f, 1e-4f);
    // The densest grid, difficulty 3: 9 rows of 19, centred.
    EXPECT_EQ(HiddenObjectsRules::DecoyGrid(width, height, 0.85f).size(), 9u * 19u);
    // 18 gaps of 0.85 take 15.3 of the 15.4, so half of the remaining 0.1 is the margin.
    EXPECT_NEAR(HiddenObjectsRules::GapMargin(width, 0.85f), 0.05f, 1e-4f);
    EXPECT_TRUE(HiddenObjectsRules::DecoyGrid(width, height, 0).empty());
}

TEST(HiddenObjectsRulesTest, HiddenCopiesRoundHalvesToEven) {
    struct Case {
        float drawn;
        int copies;
    };
    // 1.5 and 2.5 both give 2, which rounding halves up would not; 2.51 is past the tie and gives
    // 3.
    for (const Case c : {Case{1.0f, 1}, Case{1.49f, 1}, Case{1.5f, 2}, Case{2.5f, 2}, Case{2.51f, 3}, Case{3.0f, 3}}) {
        EXPECT_EQ(HiddenObjectsRules::HiddenCount(c.drawn), c.copies) << c.drawn;
    }
}

TEST(HiddenObjectsRulesTest, IconsGoFromTheLastOneBackwards) {
    EXPECT_EQ(HiddenObjectsRules::IconToRemove(3, 0), 2);
    EXPECT_EQ(HiddenObjectsRules::IconToRemove(3, 1), 1);
    EXPECT_EQ(HiddenObjectsRules::IconToRemove(3, 2), 0);
    EXPECT_EQ(HiddenObjectsRules::IconToRemove(1, 0), 0);
}

TEST(HiddenObjectsRulesTest, AScreenTakesTheFirstEntryAtLeastAsWide) {
    const auto& table = HiddenObjectsRules::LayoutTable();
    // Turns the picked index into an aspect ratio, so the checks do not depend on an entry's
    // position in the table. -1 stands for no entry.
    auto entryAspect = [&](float screen) {
        const int i = HiddenObjectsRules::PickLayout(table, screen);
        return i < 0 ? -1.0f : table[i].aspect.x / table[i].aspect.y;
    };
    EXPECT_FLOAT_EQ(entryAspect(16.0f / 9.0f), 16.0f / 9.0f) << "16 : 9 gives 1.78";
    EXPECT_FLOAT_EQ(entryAspect(1.775f), 16.0f / 9.0f) << "rounds to 1.78 too";
    EXPECT_FLOAT_EQ(entryAspect(1.6f), 1.6f);
    EXPECT_FLOAT_EQ(entryAspect(4.0f / 3.0f), 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(entryAspect(1.7f), 16.0f / 9.0f);
    EXPECT_FLOAT_EQ(entryAspect(2.0f), 19.5f / 9.0f);
    EXPECT_FLOAT_EQ(entryAspect(21.0f / 9.0f), 21.0f / 9.0f);
    // A very narrow screen still gets an entry; only one wider than the whole table gets -1.
    EXPECT_FLOAT_EQ(entryAspect(0.5f), 9.0f / 16.0f);
    EXPECT_EQ(HiddenObjectsRules::PickLayout(table, 5.0f), -1) << "wider than every entry: nothing changes";
    EXPECT_EQ(HiddenObjectsRules::PickLayout({}, 1.0f), -1);

    // The 16 : 9 entry is the field's default layout.
    const game::FieldLayoutEntry& wide = table[HiddenObjectsRules::PickLayout(table, 16.0f / 9.0f)];
    EXPECT_FLOAT_EQ(wide.cameraSize, 5);
    EXPECT_FLOAT_EQ(wide.left.x, -7.7f);
    EXPECT_FLOAT_EQ(wide.right.x, 7.7f);
    EXPECT_FLOAT_EQ(wide.bottom.y, -4);
    EXPECT_FLOAT_EQ(wide.top.y, 3.2f);
}

TEST(HiddenObjectsRulesTest, EveryEntryKeepsItsFieldInsideWhatTheCameraShows) {
    float previous = 0;
    for (const game::FieldLayoutEntry& e : HiddenObjectsRules::LayoutTable()) {
        const float aspect = e.aspect.x / e.aspect.y;
        SCOPED_TRACE(aspect);
        // PickLayout takes the first entry that is wide enough, so only ascending order makes that
        // the closest fit.
        EXPECT_GT(aspect, previous) << "narrowest first";
        previous = aspect;
        // cameraSize is half the visible height. At 16 : 9 with size 5 the half width is about
        // 8.89, and 7.7 plus 0.5 stays inside it.
        const float halfWidth = aspect * e.cameraSize;
        EXPECT_LT(e.right.x + 0.5f, halfWidth);
        // The field is symmetric, so the check on the right edge holds for the left one too.
        EXPECT_FLOAT_EQ(e.left.x, -e.right.x);
        EXPECT_GT(e.bottom.y - 0.5f, -e.cameraSize);
        EXPECT_LT(e.top.y, e.topBarPosition.y);
        EXPECT_LT(e.topBarPosition.y + 0.4f, e.cameraSize);
        // The field is wide enough for the densest grid to fill it.
        EXPECT_GE(HiddenObjectsRules::DecoyGrid(e.right.x - e.left.x, e.top.y - e.bottom.y, 0.85f).size(), 60u);
    }
}

TEST(HiddenObjectsRulesTest, TwoDecimalRoundingTakesHalvesToEven) {
    // 1.125 is exact in binary, so this is a true tie between 1.12 and 1.13 and the even digit
    // wins.
    EXPECT_DOUBLE_EQ(HiddenObjectsRules::RoundHalfEvenTwoDecimals(1.125), 1.12);
    EXPECT_DOUBLE_EQ(HiddenObjectsRules::RoundHalfEvenTwoDecimals(1.135), 1.14);
    EXPECT_DOUBLE_EQ(HiddenObjectsRules::RoundHalfEvenTwoDecimals(16.0 / 9.0), 1.78);
    EXPECT_DOUBLE_EQ(HiddenObjectsRules::RoundHalfEvenTwoDecimals(1.3333), 1.33);
}

}  // namespace
