// Where the mascot may stand: the candidate boxes in the screen's margins and beside a
// card, in reading order, and the first of them that keeps clear of what is taken.
#include "game/core/MascotPlacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Rect;
using game::MascotPlacement;

constexpr Rect kScreen{0, 0, 1280, 720};
constexpr float kWidths[] = {100, 80};

TEST(MascotPlacementTest, MarginSpotsStandOnTheBottomEdgeLeadingCornerFirstAndMirrorInRightToLeft) {
    const std::vector<Rect> ltr = MascotPlacement::MarginSpots(kScreen, 24, kWidths, false);
    ASSERT_EQ(ltr.size(), 8u) << "two corners and two sides, in both widths";
    // The leading (left) corner in the larger width, then in the smaller.
    EXPECT_EQ(ltr[0], (Rect{24, 720 - 24 - 125, 100, 125}));
    EXPECT_EQ(ltr[1], (Rect{24, 720 - 24 - 100, 80, 100}));
    // The trailing corner, then the middle of each side.
    EXPECT_EQ(ltr[2], (Rect{1280 - 24 - 100, 720 - 24 - 125, 100, 125}));
    EXPECT_EQ(ltr[4], (Rect{24, (720 - 125) / 2.0f, 100, 125}));
    EXPECT_EQ(ltr[6].x, 1280 - 24 - 100);

    const std::vector<Rect> rtl = MascotPlacement::MarginSpots(kScreen, 24, kWidths, true);
    ASSERT_EQ(rtl.size(), ltr.size());
    for (size_t i = 0; i < ltr.size(); ++i) {
        EXPECT_FLOAT_EQ(rtl[i].x, 1280 - ltr[i].xMax()) << i;
        EXPECT_FLOAT_EQ(rtl[i].y, ltr[i].y) << i;
    }
}

TEST(MascotPlacementTest, BesideACardItStandsLevelWithItsBottomOnTheLeadingSideFirst) {
    const Rect card{230, 130, 820, 460};
    const std::vector<Rect> ltr = MascotPlacement::BesideCard(card, 24, kWidths, false);
    ASSERT_EQ(ltr.size(), 4u);
    EXPECT_EQ(ltr[0], (Rect{230 - 24 - 100, 590 - 125, 100, 125}));
    EXPECT_EQ(ltr[2], (Rect{1050 + 24, 590 - 125, 100, 125}));
    const std::vector<Rect> rtl = MascotPlacement::BesideCard(card, 24, kWidths, true);
    EXPECT_EQ(rtl[0], ltr[2]) << "right to left, the leading side is the right";
}

TEST(MascotPlacementTest, TheFirstFreeCandidateKeepsTheGapToEverythingTakenAndStaysOnScreen) {
    const std::vector<Rect> candidates{{-10, 600, 100, 100},   // off the screen's left edge
                                       {20, 500, 100, 100},    // 10 from the taken card: inside the gap
                                       {20, 100, 100, 100},
                                       {400, 100, 100, 100}};
    const std::vector<Rect> taken{{130, 450, 300, 200}, {0, 0, 0, 0}};
    auto free = MascotPlacement::FirstFree(candidates, taken, kScreen, 16);
    ASSERT_TRUE(free.has_value());
    EXPECT_EQ(*free, candidates[2]);
    // With a gap of 8 the second one is far enough.
    free = MascotPlacement::FirstFree(candidates, taken, kScreen, 8);
    ASSERT_TRUE(free.has_value());
    EXPECT_EQ(*free, candidates[1]);
    // A surface over the whole screen that takes presses leaves no room at all.
    const std::vector<Rect> everything{{0, 0, 1280, 720}};
    EXPECT_FALSE(MascotPlacement::FirstFree(candidates, everything, kScreen, 16).has_value());
}

TEST(MascotPlacementTest, NearCountsTheGapOnEverySide) {
    const Rect a{100, 100, 50, 50};
    struct Case {
        Rect b;
        bool near;
    };
    for (const Case& c : {Case{{160, 100, 10, 10}, true}, Case{{166, 100, 10, 10}, false}, Case{{100, 40, 10, 45}, true},
                          Case{{100, 40, 10, 43}, false}, Case{{120, 120, 5, 5}, true}}) {
        EXPECT_EQ(MascotPlacement::Near(a, c.b, 16), c.near) << c.b.x << "," << c.b.y;
    }
}

}  // namespace
