// The cube tower's rules and its projection, without a screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/core/Random.h"
#include "game/games/g07_cube_tower/TowerProjection.h"
#include "game/games/g07_cube_tower/TowerRules.h"

namespace {

using game::Tower;
using game::TowerRules;

// Checks the tower rules and the projection on plain Tower values: 27 slots, nine per level, each
// holding a material number or -1 for no cube. Hand-built towers start from Empty, since a zeroed
// slot would mean a cube of material 0. Random towers come from a fixed seed, so a failure can be
// repeated. LayoutOf and ColoursOf reduce a picture to what a guesser might compare, and Hit turns
// such a key into a chance of success, which the fairness test averages over many games.
Tower Empty() {
    Tower t;
    t.fill(-1);
    return t;
}

TEST(TowerRulesTest, ALevelHoldsZeroToSixCubesAndPlacesHaveTheirPaths) {
    engine::Random::Seed(3);
    // Each starts at the opposite extreme, so the first level counted replaces it or confirms it.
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
    // 6000 levels are counted. Equality says that six cubes do occur and that no level exceeded
    // them.
    EXPECT_EQ(most, 6);
    EXPECT_LE(fewest, 1);
    EXPECT_EQ(TowerRules::PlacePath(2, 7), "altura2/7");
    // Levels and places count from 1 and slots from 0: (3 - 1) * 9 + (9 - 1) = 26.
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
    // Starts again from a, so that height is the only difference and not the colour changed above.
    b = a;
    b[TowerRules::Index(3, 5)] = 1;
    EXPECT_FALSE(TowerRules::SameFromAbove(a, b)) << "a taller column shows";
}

// What a blind player could read off the pictures alone: each column's top level, and the
// colours of the tops.
std::array<int, 9> LayoutOf(const Tower& top) {
    std::array<int, 9> layout{};
    // Columns count from 0 here, and an empty column gives level 0.
    for (int c = 0; c < 9; ++c) layout[c] = TowerRules::TopLevel(top, c);
    return layout;
}
// Sorting drops the positions but keeps repeats, so tops 2, 1, 2 become 1, 2, 2. It expects a top
// view, because buried cubes would be counted as well.
std::vector<int> ColoursOf(const Tower& top) {
    std::vector<int> colours;
    for (int m : top) {
        if (m >= 0) colours.push_back(m);
    }
    std::sort(colours.begin(), colours.end());
    return colours;
}

// The chance that a strategy picking uniformly among the pictures it favours hits the
// right one (picture 0): 1 / (how many it favours) when the right one is among them.
template <class Key>
double Hit(const std::vector<Tower>& pictures, Key key, bool odd) {
    // Groups the pictures by key and counts each group.
    std::map<decltype(key(pictures[0])), int> count;
    for (const Tower& p : pictures) ++count[key(p)];
    // The search for the rarest group starts above any possible group size, the search for the
    // commonest at 0.
    int best = odd ? 1 << 20 : 0;
    for (const auto& [k, n] : count) best = odd ? std::min(best, n) : std::max(best, n);
    int favoured = 0;
    // Counts pictures, not groups. With groups of 2, 1 and 1 the odd strategy favours two
    // pictures, so it scores 0.5 if the right one is among them and 0 if it is in the pair.
    for (const Tower& p : pictures) favoured += count[key(p)] == best;
    return count[key(pictures[0])] == best ? 1.0 / favoured : 0.0;
}

// Plays 1000 seeded games per difficulty and averages how often a player who never looks at the
// tower would be right. A change to how wrong pictures are made can keep every picture distinct
// and still fail here by making the right one stand out.
TEST(TowerRulesTest, NoRuleThatIgnoresTheTowerFindsTheRightPicture) {
    constexpr int kSeeds = 1000;
    for (int difficulty : {1, 2, 3}) {
        const int count = difficulty == 1 ? 4 : difficulty == 2 ? 9 : 12;
        double oddLayout = 0, oddColours = 0, commonLayout = 0;
        int sharesLayout = 0, sharesColours = 0;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            engine::Random::Seed(static_cast<uint64_t>(seed));
            const Tower tower = TowerRules::Colour(TowerRules::MakeLayout(), 6);
            // The right picture has to be first, because Hit takes index 0 as the answer.
            std::vector<Tower> pictures{TowerRules::TopView(tower)};
            // count includes the right picture, so one fewer wrong ones come back.
            for (const Tower& w : TowerRules::WrongPictures(tower, count, 6, TowerRules::ChangesFor(difficulty))) {
                ASSERT_FALSE(TowerRules::SameFromAbove(w, tower)) << "seed " << seed;
                // The list grows as the loop runs, so each wrong picture is compared with the
                // right one and all earlier wrong ones.
                for (const Tower& other : pictures) ASSERT_FALSE(TowerRules::SameFromAbove(w, other)) << "seed " << seed;
                sharesLayout += LayoutOf(w) == LayoutOf(pictures[0]);
                sharesColours += ColoursOf(w) == ColoursOf(pictures[0]);
                pictures.push_back(w);
            }
            ASSERT_EQ(pictures.size(), static_cast<size_t>(count));
            // Three strategies: the rarest layout, the rarest set of colours and the commonest
            // layout.
            oddLayout += Hit(pictures, LayoutOf, true);
            oddColours += Hit(pictures, ColoursOf, true);
            commonLayout += Hit(pictures, LayoutOf, false);
        }
        // Chance is 1 / count. A strategy is allowed 3.5 standard errors of kSeeds draws
        // above it (a fair game passes this nineteen times in twenty thousand).
        const double chance = 1.0 / count, slack = 3.5 * std::sqrt(chance * (1 - chance) / kSeeds);
        EXPECT_LE(oddLayout / kSeeds, chance + slack) << "odd layout, difficulty " << difficulty;
        EXPECT_LE(oddColours / kSeeds, chance + slack) << "odd colours, difficulty " << difficulty;
        EXPECT_LE(commonLayout / kSeeds, chance + slack) << "most common layout, difficulty " << difficulty;
        EXPECT_GT(sharesLayout, 0) << "some wrong pictures have the right one's layout";
        EXPECT_GT(sharesColours, 0) << "some have its colours";
        std::printf("difficulty %d, %d pictures (chance %.3f): odd layout %.3f, odd colours %.3f, most common layout %.3f\n",
                    difficulty, count, chance, oddLayout / kSeeds, oddColours / kSeeds, commonLayout / kSeeds);
    }
}

TEST(TowerRulesTest, ATopViewKeepsEachColumnsTopCube) {
    Tower t = Empty();
    t[TowerRules::Index(1, 1)] = 0;
    t[TowerRules::Index(3, 1)] = 2;  // the top of column 1
    t[TowerRules::Index(2, 5)] = 4;
    const Tower top = TowerRules::TopView(t);
    EXPECT_TRUE(TowerRules::SameFromAbove(top, t));
    EXPECT_EQ(top[TowerRules::Index(1, 1)], -1) << "hidden under the cube above";
    // TopLevel counts columns from 0, so place 1 is column 0 and place 5 is column 4. Column 8 has
    // no cube and gives 0.
    EXPECT_EQ(TowerRules::TopLevel(top, 0), 3);
    EXPECT_EQ(TowerRules::TopLevel(top, 4), 2);
    EXPECT_EQ(TowerRules::TopLevel(top, 8), 0);
    // A tower without a cube still gets pictures that differ from it.
    const std::vector<Tower> wrong = TowerRules::WrongPictures(Empty(), 12, 6, 1);
    // Asking for 12 pictures gives 11 wrong ones, even with no cube to change.
    ASSERT_EQ(wrong.size(), 11u);
    for (const Tower& w : wrong) EXPECT_FALSE(TowerRules::SameFromAbove(w, Empty()));
}

TEST(TowerRulesTest, TheHintArrowsFollowTheSliderNearItsEnds) {
    struct Case {
        float value;
        bool left, right;
    };
    // An arrow goes only when the slider is less than 5 from that end: at -175 both still show, at
    // -175.5 the right one is gone.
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
    // The angle changes in steps, so 2.2 and 2.4 share one value. The cases sit on both sides of
    // each change.
    for (Case c : {Case{2.4f, 16.5f}, Case{2.2f, 16.5f}, Case{16.0f / 9, 19}, Case{1.7f, 19}, Case{1.6f, 20}, Case{1.5f, 20},
                   Case{4.0f / 3, 23}, Case{0.5f, 23}}) {
        EXPECT_EQ(TowerRules::FieldOfViewFor(c.aspect), c.fov) << c.aspect;
    }
}

TEST(TowerProjectionTest, OnlyFacesTowardsTheCameraAndNoTouchingFacesAreDrawnFarthestFirst) {
    game::TowerProjection view;
    constexpr size_t kPlate = 2;  // the plate and its front edge come first
    Tower one = Empty();
    one[TowerRules::Index(2, 5)] = 0;
    view.yawDegrees = 0;
    // Seen straight on, both sides are turned away from the view, and the back and bottom are not
    // drawn either.
    EXPECT_EQ(view.Project(one, {0, 0}).size(), kPlate + 2) << "straight on: the top and the front";
    view.yawDegrees = -30;
    const auto turned = view.Project(one, {0, 0});
    ASSERT_EQ(turned.size(), kPlate + 3) << "turned: one side too";
    EXPECT_GT(turned[kPlate].shade + turned[kPlate + 1].shade + turned[kPlate + 2].shade, 0);
    // The top face is the one highest on screen; it is the lightest.
    size_t top = kPlate;
    // The sum of the corner heights is enough, as it is only compared between faces. Screen y
    // grows downwards, so the smallest sum is the highest face.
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
    // Materials double as depth labels here: 1 for the back cubes and 2 for the front one, so a
    // sorted list of materials means back to front.
    pair[TowerRules::Index(1, 1)] = 1;  // back left
    pair[TowerRules::Index(1, 2)] = 1;  // its neighbour: the faces between them go
    pair[TowerRules::Index(1, 9)] = 2;  // front right
    // The view is still turned by -30 degrees, so a cube standing alone shows three faces.
    const auto faces = view.Project(pair, {0, 0});
    std::vector<int> order;
    for (size_t i = kPlate; i < faces.size(); ++i) order.push_back(faces[i].material);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "the back cubes first, the front cube last";
    EXPECT_EQ(std::count(order.begin(), order.end(), 2), 3);
    // Apart, the two back cubes would show six faces; the side that one turns to its neighbour is
    // dropped.
    EXPECT_EQ(std::count(order.begin(), order.end(), 1), 5) << "two tops, two fronts, one outer side";
}

}  // namespace
