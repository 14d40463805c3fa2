/*
 * Draws thousands of questions per difficulty from a seeded generator and checks both the single
 * questions and the ranges they cover together. Each test calls Draw, which passes every question,
 * along with the maker that built it, to CheckQuestion. That function verifies the arithmetic and
 * the four buttons, then adds the question to a Seen, whose totals the test compares with the
 * expected ranges. A question has to be checked before the next one is built, because the expected
 * buttons are worked out from the offsets the maker holds for the current one.
 */
#include "game/games/g05_mental_arithmetic/MathQuestion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace {

using game::MathQuestion;
using game::MathQuestionMaker;

// The ranges are compared for equality, so both ends of each must turn up within this many draws;
// far fewer could fail a correct maker.
constexpr int kDraws = 6000;

struct Range {
    // Starts inside out, so the first Add sets both ends. A range that received nothing stays that
    // way and equals no real one.
    int lo = INT_MAX, hi = INT_MIN;
    void Add(int v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    bool operator==(const Range&) const = default;
};

// What the draws of one difficulty covered, per operation: first and second operand
// (for division the divisor) and result.
struct Seen {
    // Index 0 is addition, 1 subtraction, 2 multiplication and 3 division, here and in the arrays
    // below.
    std::array<int, 4> count{};
    std::array<Range, 4> a, b, c;
    // Used for subtraction, where the larger operand comes first: up to 50, b = 50 occurs only in
    // 50 - 50, while the joined range needs just one 50 on either side.
    std::array<Range, 4> operands;  // a and b together
    int equalSubtractions = 0;
    std::set<int> rightButton;
};

// Checks the invariants of one question and returns what to remember of it.
void CheckQuestion(const MathQuestion& q, const MathQuestionMaker& maker, Seen& seen) {
    // Guards the array indexing further down. A failed ASSERT leaves only this function, so Draw
    // has to look for the failure itself.
    ASSERT_GE(q.operation, 0);
    ASSERT_LE(q.operation, 3);
    switch (q.operation) {
        case 0: EXPECT_EQ(q.c, q.a + q.b); break;
        case 1:
            EXPECT_GE(q.a, q.b) << "the larger operand comes first";
            EXPECT_EQ(q.c, q.a - q.b);
            break;
        case 2: EXPECT_EQ(q.c, q.a * q.b); break;
        case 3:
            // Must be fatal: the remainder on the next line would divide by zero.
            ASSERT_NE(q.b, 0);
            EXPECT_EQ(q.a % q.b, 0) << q.a << " : " << q.b;
            EXPECT_EQ(q.a / q.b, q.c);
            break;
    }
    // The buttons: the result, c + r1, c - r2 (c + r2 unless that is positive), c + r3,
    // with r the first four wrong-answer offsets of this question.
    const auto& r = maker.wrongAnswerOffsets;
    // With c = 5 and r[2] = 3 the third value is 2; with c = 3 the difference is 0, so it becomes
    // 3 + 3 = 6.
    std::vector<int> expected{q.c, q.c + r[1], q.c - r[2] > 0 ? q.c - r[2] : q.c + r[2], q.c + r[3]};
    std::vector<int> buttons(q.optionValues.begin(), q.optionValues.end());
    // The result may sit on any button, so both lists are compared sorted.
    std::sort(expected.begin(), expected.end());
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, expected);
    EXPECT_EQ(std::set<int>(buttons.begin(), buttons.end()).size(), 4u) << "four distinct values";
    int right = 0;
    for (int k = 0; k < 4; ++k) {
        if (q.optionValues[k] == q.c) {
            ++right;
            seen.rightButton.insert(k);
        } else {
            EXPECT_GT(q.optionValues[k], 0) << "a wrong answer is never zero or negative";
        }
    }
    EXPECT_EQ(right, 1);

    seen.count[q.operation] += 1;
    seen.a[q.operation].Add(q.a);
    seen.b[q.operation].Add(q.b);
    seen.c[q.operation].Add(q.c);
    seen.operands[q.operation].Add(q.a);
    seen.operands[q.operation].Add(q.b);
    if (q.operation == 1 && q.a == q.b) {
        seen.equalSubtractions += 1;
        EXPECT_EQ(q.c, 0);
        // With c = 0 the third button falls back to 0 + r[2], which leaves zero and the three
        // plain offsets.
        std::vector<int> zeroAndOffsets{0, r[1], r[2], r[3]};
        std::sort(zeroAndOffsets.begin(), zeroAndOffsets.end());
        EXPECT_EQ(buttons, zeroAndOffsets) << "0 - r2 is not positive";
    }
}

Seen Draw(int difficulty, uint64_t seed) {
    engine::Random::Seed(seed);
    MathQuestionMaker maker;
    Seen seen;
    for (int i = 0; i < kDraws; ++i) {
        MathQuestion q = maker.BuildQuestion(difficulty);
        CheckQuestion(q, maker, seen);
        // Stops at the first bad question instead of repeating its failure thousands of times.
        if (::testing::Test::HasFailure()) break;
    }
    return seen;
}

TEST(MathQuestionMaker, EasyAddsAndSubtractsNumbersFromOneToTen) {
    Seen s = Draw(1, 11);
    EXPECT_GT(s.count[0], 0);
    EXPECT_GT(s.count[1], 0);
    EXPECT_EQ(s.count[2] + s.count[3], 0);
    EXPECT_EQ(s.a[0], (Range{1, 10}));
    EXPECT_EQ(s.b[0], (Range{1, 10}));
    EXPECT_EQ(s.operands[1], (Range{1, 10}));
    EXPECT_EQ(s.c[0], (Range{2, 20}));
    // 9 comes from 10 - 1, and 0 from two equal operands.
    EXPECT_EQ(s.c[1], (Range{0, 9}));
    EXPECT_GT(s.equalSubtractions, 0);
    EXPECT_EQ(s.rightButton.size(), 4u) << "the result lands on every button";
    EXPECT_EQ(MathQuestionMaker::TimeFor(1), 25);
}

TEST(MathQuestionMaker, NormalUsesAllFourOperationsWithSumsToFiftyAndDivisorOne) {
    Seen s = Draw(2, 12);
    for (int op = 0; op < 4; ++op) EXPECT_GT(s.count[op], 0) << op;
    // Fifty bounds each operand, not the sum: 50 plus anything is already at least 51.
    EXPECT_EQ(s.a[0], (Range{1, 50}));
    EXPECT_EQ(s.b[0], (Range{1, 50}));
    EXPECT_EQ(s.operands[1], (Range{1, 50}));
    EXPECT_EQ(s.a[2], (Range{2, 10}));
    EXPECT_EQ(s.b[2], (Range{2, 10}));
    EXPECT_EQ(s.b[3], (Range{1, 10})) << "divisors, 1 included";
    // The dividend is divisor times quotient, so here it can be as large as 10 * 10 = 100.
    EXPECT_EQ(s.c[3], (Range{2, 10})) << "quotients";
    EXPECT_GT(s.equalSubtractions, 0);
    EXPECT_EQ(MathQuestionMaker::TimeFor(2), 15);
}

TEST(MathQuestionMaker, HardOnlyMultipliesAndDividesUpToNineteen) {
    Seen s = Draw(3, 13);
    EXPECT_EQ(s.count[0] + s.count[1], 0);
    EXPECT_GT(s.count[2], 0);
    EXPECT_GT(s.count[3], 0);
    EXPECT_EQ(s.a[2], (Range{2, 19}));
    EXPECT_EQ(s.b[2], (Range{2, 19}));
    EXPECT_EQ(s.b[3], (Range{1, 19}));
    EXPECT_EQ(s.c[3], (Range{2, 19}));
    EXPECT_EQ(MathQuestionMaker::TimeFor(3), 15);
}

}  // namespace
