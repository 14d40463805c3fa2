// The most-frequent-number game: its counts and colours as rules, and the game on its
// real template played through taps on its buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/AnswerFeedback.h"
#include "game/core/GameHelper.h"
#include "game/games/g03_most_frequent_number/DigitGlyphs.h"
#include "game/games/g03_most_frequent_number/MostFrequentNumberGame.h"
#include "game/games/g03_most_frequent_number/MostFrequentNumberTemplate.h"
#include "game/games/g03_most_frequent_number/NumberRules.h"
#include "game/modes/SurvivalMode.h"
#include "game/modes/IqTestMode.h"
#include "game/support/GameTest.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using game::MostFrequentNumberGame;
using game::GameHelper;
using game::NumberRules;

// Eight steps make one second exactly, so the 80 steps used further down are ten seconds.
constexpr float kDt = 0.125f;

// How often each digit occurs on a panel.
std::map<int, int> Occurrences(const std::vector<int>& panel) {
    std::map<int, int> n;
    // The subscript creates a missing digit with a count of 0 before adding to it. Digits that are
    // not on the panel get no entry at all.
    for (int d : panel) ++n[d];
    return n;
}

TEST(NumberRules, EveryPanelHasOneMostFrequentDigitTheFirstOfTheShuffledDigits) {
    // A fixed order in which no digit equals its position plus one, except 5, so code that mixes
    // up a digit with its index is likely to fail.
    const std::array<int, 9> digits{7, 3, 9, 1, 5, 2, 8, 4, 6};
    for (int difficulty : {1, 2, 3}) {
        SCOPED_TRACE(difficulty);
        const game::NumberLayout layout = NumberRules::ForDifficulty(difficulty);
        const std::vector<int> panel = NumberRules::FillPanel(digits, *layout.counts);
        ASSERT_EQ(static_cast<int>(panel.size()), layout.total);
        std::map<int, int> n = Occurrences(panel);
        const int top = n[digits[0]];
        for (auto [digit, count] : n) {
            // The comparison is strict, since a tie for first place would leave the player with
            // two right answers.
            if (digit != digits[0]) {
                EXPECT_LT(count, top) << digit;
            }
        }
        // The options are the five most frequent digits, the answer among them.
        const auto options = NumberRules::Options(digits);
        EXPECT_NE(std::find(options.begin(), options.end(), digits[0]), options.end());
        for (int d : digits) {
            const bool offered = std::find(options.begin(), options.end(), d) != options.end();
            if (!offered) {
                // Entry 4 is the last of the five options, and no digit left off the buttons may
                // occur more often than it does. Reading `n[d]` for a digit that is not on the
                // panel adds it with 0; that is harmless, as this loop runs over `digits` and not
                // over the map.
                EXPECT_LE(n[d], n[options[4]]) << d;
            }
        }
    }
}

TEST(NumberRules, TheEasyPanelHoldsTwelveCellsOfFourThreeTwoTwoAndOne) {
    const game::NumberLayout easy = NumberRules::ForDifficulty(1);
    std::map<int, int> n = Occurrences(NumberRules::FillPanel({1, 2, 3, 4, 5, 6, 7, 8, 9}, *easy.counts));
    std::vector<int> counts;
    for (auto [digit, count] : n) counts.push_back(count);
    // Sorting through reverse iterators puts the largest count first. It is needed because the map
    // hands the counts out in order of digit, not of size.
    std::sort(counts.rbegin(), counts.rend());
    EXPECT_EQ(counts, (std::vector<int>{4, 3, 2, 2, 1})) << "five digits, all of them on the buttons";
}

// Colour-blind vision, simulated in linear RGB (Machado, Oliveira and Fernandes 2009,
// severity 1), and the CIE L*a*b* distance between each pair of digit colours.
struct Lab {
    double l, a, b;
};
// Undoes the sRGB curve, as the vision matrices and the luminance weights apply to linear light. A
// channel of 0.5 becomes about 0.214; values up to 0.04045 lie on the straight part of the curve.
double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
// Makes the colour linear, applies the vision matrix `m`, converts to XYZ relative to the D65
// white and then to L*a*b*. White through the identity matrix gives x, y and z of about 1, so L is
// 100 while a and b are near 0.
Lab ToLab(const engine::Color& c, const double m[3][3]) {
    const double in[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
    double rgb[3];
    // The matrices have negative weights and weights above 1, so a result can leave the 0 to 1
    // range: pure green gets a red of 1.052583 under `protan`, which is cut to 1.
    for (int i = 0; i < 3; ++i) rgb[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    // The straight piece replaces the cube root near zero, where the root is too steep. It gives
    // 16/116 at 0, so black comes out with an L of 116 * 16/116 - 16 = 0.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double Luminance(const engine::Color& c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

TEST(NumberRules, TheNineDigitColoursStayApartForProtanopiaAndDeuteranopiaAndReadOnThePanel) {
    const double normal[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const double protan[3][3] = {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
    const double deutan[3][3] = {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
    const auto& colours = NumberRules::Colours();
    // The loop goes over pointers to the matrices, as arrays can't be copied into a list. Each
    // vision checks all 36 pairs of the nine colours, normal sight included.
    for (const auto* vision : {&normal, &protan, &deutan}) {
        for (int i = 0; i < 9; ++i) {
            for (int j = i + 1; j < 9; ++j) {
                const Lab a = ToLab(colours[i], *vision), b = ToLab(colours[j], *vision);
                // Straight-line distance in L*a*b*, so a pair passes through a difference in
                // lightness alone, even when its hues fall together.
                const double distance = std::hypot(a.l - b.l, a.a - b.a, a.b - b.b);
                EXPECT_GE(distance, 25) << "digits " << i + 1 << " and " << j + 1 << " look alike";
            }
        }
    }
    // The 0.05 on both sides is the WCAG contrast formula. The digit is always on top of the
    // fraction, so it has to be the lighter of the two: on a pure black panel it would need a
    // luminance of 0.125, as 0.175 / 0.05 = 3.5.
    const double panel = Luminance(NumberRules::kPanelColour) + 0.05;
    for (int i = 0; i < 9; ++i) {
        EXPECT_GE((Luminance(colours[i]) + 0.05) / panel, 3.5) << "digit " << i + 1 << " on the panel";
    }
}

TEST(NumberRules, EveryTextSizeDrawsADigitLargeEnoughToRead) {
    for (int difficulty : {1, 2, 3}) {
        const game::NumberLayout layout = NumberRules::ForDifficulty(difficulty);
        // `minSize` is the worst case of each difficulty; if that size can be read, the larger
        // ones can too.
        EXPECT_GE(game::DigitGlyphs::HeightFor(layout.minSize), 20) << difficulty;
        auto smallest = game::DigitGlyphs::Picture(8, static_cast<int>(game::DigitGlyphs::HeightFor(layout.minSize)));
        EXPECT_NE(smallest, nullptr);
    }
}

class MostFrequentNumberGameTest : public gametest::GameTest {
protected:
    // The mode flag, if any, must be set before this call. There is no value on the buttons at
    // first; digits start at 1, so a value above 0 shows that the round has been dealt.
    void StartGame(int difficulty) {
        GameHelper::difficulty = difficulty;
        world.NewScene("G3", [](engine::Scene&) { game::BuildMostFrequentNumberTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        numbers = world.scene().FindObjectOfType<MostFrequentNumberGame>();
        ASSERT_NE(numbers, nullptr);
        ASSERT_TRUE(world.StepUntil([&] { return numbers->ButtonValue(0) > 0; }, 1, kDt));
        ASSERT_EQ(numbers->currentRepetition, 1);
    }
    // Finds the first button that holds the answer, or with false the first that doesn't. The
    // answer is `digits[0]`, the most frequent digit. Callers use the result as an index without
    // checking for -1, which relies on the five buttons holding both kinds.
    int Button(bool right) {
        for (int k = 0; k < 5; ++k) {
            if ((numbers->ButtonValue(k) == numbers->digits[0]) == right) return k;
        }
        return -1;
    }

    testsupport::World world;
    gametest::ModeStandIns modes;
    MostFrequentNumberGame* numbers = nullptr;
};

TEST_F(MostFrequentNumberGameTest, TheSameWrongButtonCanBePressedAgainAndCostsItsPenaltyEachTime) {
    StartGame(1);
    const int wrong = Button(false);
    const float start = numbers->timeLeft;
    ASSERT_TRUE(world.Tap(numbers->buttons[wrong]));
    ASSERT_TRUE(world.Tap(numbers->buttons[wrong]));
    // Two presses of the same button cost 10 each. The button has to stay interactable for the
    // second one to count.
    EXPECT_FLOAT_EQ(numbers->timeLeft, start - 20);
    EXPECT_TRUE(numbers->buttons[wrong]->GetComponent<engine::Button>()->interactable());
    EXPECT_FALSE(numbers->stopped);
    ASSERT_TRUE(world.Tap(numbers->buttons[Button(true)]));
    EXPECT_TRUE(numbers->stopped);
    EXPECT_GT(game::IqTestMode::score, 0.5f);
}

TEST_F(MostFrequentNumberGameTest, AWrongAnswerAboveEasyWithFifteenSecondsLeftTimesOutAtTheNextFrame) {
    StartGame(2);
    // 80 steps of 0.125 take ten seconds off the clock, which brings it to about 15, the size of
    // the penalty under test.
    world.Step(80, kDt);  // ten seconds
    ASSERT_NEAR(numbers->timeLeft, 15, 0.2);
    ASSERT_TRUE(world.Tap(numbers->buttons[Button(false)]));
    EXPECT_LT(numbers->timeLeft, 0.2);
    // The clock may have up to 0.2 left after the press, and two steps take 0.25, so the time-out
    // is reached whether or not the press itself went below zero.
    world.Step(2, kDt);
    EXPECT_TRUE(numbers->stopped);
    EXPECT_FALSE(numbers->loadingLayer->activeSelf()) << "the wrong answer is held first";
    world.StepSeconds(game::AnswerFeedback::kHold, kDt);
    EXPECT_TRUE(numbers->loadingLayer->activeSelf());
    EXPECT_EQ(game::IqTestMode::score, 0);
}

TEST_F(MostFrequentNumberGameTest, AWrongAnswerInSurvivalEndsTheRun) {
    GameHelper::survival = true;
    StartGame(3);
    // Taps a wrong button with the clock still nearly full, so the stop can't come from running
    // out of time.
    ASSERT_TRUE(world.Tap(numbers->buttons[Button(false)]));
    EXPECT_TRUE(numbers->stopped);
    EXPECT_EQ(modes.Called(), "SurvivalMode.FinishGame");
}

TEST_F(MostFrequentNumberGameTest, EachPanelShowsItsDigitsInTheirColoursAndDrawsTheirSizesAnew) {
    StartGame(3);
    ASSERT_EQ(numbers->cellCount, 54);
    // A copy, because the game's own list is filled again for the next panel.
    const std::vector<int> firstSizes = numbers->textSizes;
    for (int p = 0; p < 54; ++p) {
        const int digit = numbers->panelDigits[p];
        auto* image = numbers->numberPanel->GetChild(p)->Find("txt")->GetComponent<engine::Image>();
        ASSERT_TRUE(image->sprite());
        // Colours are stored from index 0 and digits start at 1, so digit 1 uses entry 0 and digit
        // 9 entry 8.
        EXPECT_EQ(image->color(), game::NumberRules::Colours()[digit - 1]);
        EXPECT_GE(numbers->textSizes[p], 30);
        EXPECT_LE(numbers->textSizes[p], 79);
    }
    ASSERT_TRUE(world.Tap(numbers->buttons[Button(true)]));
    ASSERT_TRUE(world.StepUntil([&] { return numbers->currentRepetition == 2 && !numbers->stopped; }, 3, kDt));
    // The vectors differ as soon as one cell does. With 54 cells and sizes from 30 to 79, two
    // separate draws that agree everywhere are not a practical concern.
    EXPECT_NE(numbers->textSizes, firstSizes);
}

}  // namespace
