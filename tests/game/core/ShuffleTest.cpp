#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/GameHelper.h"

namespace {

using game::GameHelper;

TEST(ShuffleTest, EveryOrderOfThreeIsEquallyLikely) {
    // A shuffle that swaps with any position (r in 0..n-1) makes 27 equally likely draws
    // land on 6 orders 4 or 5 times each: over this many shuffles its chi-square comes
    // out near 0.0123 * kShuffles (about 740), far above the bound.
    constexpr int kShuffles = 60000;
    engine::Random::Seed(20240611);
    std::map<std::array<int, 3>, int> counts;
    for (int i = 0; i < kShuffles; ++i) {
        std::array<int, 3> a{0, 1, 2};
        GameHelper::Shuffle(a);
        counts[a] += 1;
    }
    ASSERT_EQ(counts.size(), 6u);
    const double expected = kShuffles / 6.0;
    double chiSquare = 0;
    for (const auto& [order, n] : counts) chiSquare += (n - expected) * (n - expected) / expected;
    // 5 degrees of freedom: 20.5 is exceeded by chance once in a thousand runs.
    EXPECT_LT(chiSquare, 20.5);
}

TEST(ShuffleTest, KeepsTheElementsAndLeavesTinyArraysAlone) {
    engine::Random::Seed(3);
    std::vector<std::string> names{"seq01", "seq02", "seq03", "seq04", "seq05", "seq06", "seq07"};
    std::vector<std::string> shuffled = names;
    GameHelper::Shuffle(shuffled);
    std::vector<std::string> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, names);

    std::array<int, 1> one{42};
    GameHelper::Shuffle(one);
    EXPECT_EQ(one[0], 42);

    std::vector<int> none;
    GameHelper::Shuffle(none);
    EXPECT_TRUE(none.empty());
}

TEST(ShuffleTest, TheSameSeedGivesTheSameOrder) {
    auto shuffledWith = [](uint64_t seed) {
        engine::Random::Seed(seed);
        std::vector<int> v(14);
        std::iota(v.begin(), v.end(), 0);
        GameHelper::Shuffle(v);
        return v;
    };
    EXPECT_EQ(shuffledWith(77), shuffledWith(77));
    EXPECT_NE(shuffledWith(77), shuffledWith(78));
}

}  // namespace
