// The cube tower's rules and its projection, without a screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "game/games/g07_cube_tower/TowerProjection.h"
#include "game/games/g07_cube_tower/TowerRules.h"

namespace {

using game::Tower;
using game::TowerRules;

Tower Empty() {
    Tower t;
    t.fill(-1);
    return t;
}

TEST(TowerRulesTest, ALevelHoldsZeroToSixCubesAndPlacesHaveTheirPaths) {
    engine::Random::Seed(3);
    int most = 0, fewest = 9;
    for (int round = 0; round < 2000; ++round) {
        const auto layout = TowerRules::MakeLayout();
        for (int level = 1; level <= 3; ++level) {
            int cubes = 0;
            for (int place = 1; place <= 9; ++place) cubes += layout[TowerRules::Index(level, place)];
            most = std::max(most, cubes);
            fewest = std::min(fewest, cubes);
        }
    }
    EXPECT_EQ(most, 6);
    EXPECT_LE(fewest, 1);
    EXPECT_EQ(TowerRules::PlacePath(2, 7), "altura2/7");
    EXPECT_EQ(TowerRules::Index(3, 9), 26);
}

TEST(TowerRulesTest, TowersThatDifferOnlyBelowTheirTopCubesLookTheSameFromAbove) {
    Tower a = Empty(), b = Empty();
    a[TowerRules::Index(2, 5)] = 1;
    b[TowerRules::Index(2, 5)] = 1;
    b[TowerRules::Index(1, 5)] = 3;  // hidden under the cube above
    EXPECT_TRUE(TowerRules::SameFromAbove(a, b));
    b[TowerRules::Index(2, 5)] = 2;
    EXPECT_FALSE(TowerRules::SameFromAbove(a, b)) << "the top cube's colour shows";
    b = a;
    b[TowerRules::Index(3, 5)] = 1;
    EXPECT_FALSE(TowerRules::SameFromAbove(a, b)) << "a taller column shows";
}

TEST(TowerRulesTest, MakeDistinctChangesWhatShowsFromAboveAndOnlyWhenNeeded) {
    engine::Random::Seed(9);
    struct Case {
        const char* what;
        Tower tower;
        int materials;
    };
    Tower full = Empty();
    for (int& m : full) m = 0;
    Tower some = Empty();
    some[TowerRules::Index(1, 1)] = 0;
    some[TowerRules::Index(3, 4)] = 1;
    for (const Case& c : {Case{"an empty tower", Empty(), 6}, Case{"a full tower of one colour", full, 1},
                          Case{"a tower of a few cubes", some, 6}, Case{"two colours", some, 2}}) {
        for (int round = 0; round < 50; ++round) {
            Tower wrong = c.tower;
            TowerRules::MakeDistinct(c.tower, wrong, c.materials);
            ASSERT_FALSE(TowerRules::SameFromAbove(c.tower, wrong)) << c.what;
            for (int m : wrong) ASSERT_LT(m, c.materials) << c.what;
        }
    }
    Tower other = some;
    other[TowerRules::Index(1, 9)] = 4;
    const Tower before = other;
    TowerRules::MakeDistinct(some, other, 6);
    EXPECT_EQ(other, before) << "a picture that already differs is left alone";
}

TEST(TowerRulesTest, TheHintArrowsFollowTheSliderNearItsEnds) {
    struct Case {
        float value;
        bool left, right;
    };
    for (Case c : {Case{-180, true, false}, Case{-175.5f, true, false}, Case{-175, true, true}, Case{-30, true, true},
                   Case{175, true, true}, Case{175.5f, false, true}, Case{180, false, true}}) {
        const game::SliderHints hints = TowerRules::HintsFor(c.value, -180, 180);
        EXPECT_EQ(hints.left, c.left) << c.value;
        EXPECT_EQ(hints.right, c.right) << c.value;
    }
}

TEST(TowerRulesTest, TheFieldOfViewNarrowsOnWiderScreens) {
    struct Case {
        float aspect, fov;
    };
    for (Case c : {Case{2.4f, 16.5f}, Case{2.2f, 16.5f}, Case{16.0f / 9, 19}, Case{1.7f, 19}, Case{1.6f, 20}, Case{1.5f, 20},
                   Case{4.0f / 3, 23}, Case{0.5f, 23}}) {
        EXPECT_EQ(TowerRules::FieldOfViewFor(c.aspect), c.fov) << c.aspect;
    }
}

TEST(TowerProjectionTest, OnlyFacesTowardsTheCameraAndNoTouchingFacesAreDrawnFarthestFirst) {
    game::TowerProjection view;
    constexpr size_t kPlate = 10;  // nine tiles and the front edge come first
    Tower one = Empty();
    one[TowerRules::Index(2, 5)] = 0;
    view.yawDegrees = 0;
    EXPECT_EQ(view.Project(one, {0, 0}).size(), kPlate + 2) << "straight on: the top and the front";
    view.yawDegrees = -30;
    const auto turned = view.Project(one, {0, 0});
    ASSERT_EQ(turned.size(), kPlate + 3) << "turned: one side too";
    EXPECT_GT(turned[kPlate].shade + turned[kPlate + 1].shade + turned[kPlate + 2].shade, 0);
    // The top face is the one highest on screen; it is the lightest.
    size_t top = kPlate;
    auto middleY = [&](size_t i) {
        float y = 0;
        for (const auto& p : turned[i].corners) y += p.y;
        return y;
    };
    for (size_t i = kPlate; i < turned.size(); ++i) {
        if (middleY(i) < middleY(top)) top = i;
    }
    for (size_t i = kPlate; i < turned.size(); ++i) {
        if (i != top) {
            EXPECT_GT(turned[top].shade, turned[i].shade) << "the light comes from above";
        }
    }

    Tower pair = Empty();
    pair[TowerRules::Index(1, 1)] = 1;  // back left
    pair[TowerRules::Index(1, 2)] = 1;  // its neighbour: the faces between them go
    pair[TowerRules::Index(1, 9)] = 2;  // front right
    const auto faces = view.Project(pair, {0, 0});
    std::vector<int> order;
    for (size_t i = kPlate; i < faces.size(); ++i) order.push_back(faces[i].material);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "the back cubes first, the front cube last";
    EXPECT_EQ(std::count(order.begin(), order.end(), 2), 3);
    EXPECT_EQ(std::count(order.begin(), order.end(), 1), 5) << "two tops, two fronts, one outer side";
}

}  // namespace
