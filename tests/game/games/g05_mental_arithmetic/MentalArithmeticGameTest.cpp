// The arithmetic game on its real template, played through taps on its buttons.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AnswerFeedback.h"
#include "game/core/GameHelper.h"
#include "game/games/g05_mental_arithmetic/MentalArithmeticGame.h"
#include "game/games/g05_mental_arithmetic/MentalArithmeticTemplate.h"
#include "game/modes/IqTestMode.h"
#include "support/World.h"
#include "game/support/GameTest.h"
#include "game/support/ModeStandIns.h"

namespace {

using game::MentalArithmeticGame;
using game::GameHelper;

// An eighth of a second is exact in binary, so adding up many frames leaves no rounding error in
// the clock.
constexpr float kDt = 0.125f;

// Runs the game in a fresh scene for each test. StartGame must come first, since the helpers go
// through the pointer it looks up. Button k shows optionValues[k], and the right button is the one
// whose value equals hiddenNumber, so the tests work for whatever question was drawn.
class MentalArithmeticGameTest : public gametest::GameTest {
protected:

    // Loads a scene with the game and the mode stand-ins, and runs its first frame.
    void StartGame() {
        world.NewScene("G5", [](engine::Scene&) { game::BuildMentalArithmeticTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        math = world.scene().FindObjectOfType<MentalArithmeticGame>();
        // A failed ASSERT in here returns from StartGame only, not from the test that called it.
        ASSERT_NE(math, nullptr);
        // This first frame already takes 0.125 s off the clock, which the timing in the tests has
        // to count.
        world.Step(1, kDt);
        ASSERT_EQ(math->currentRepetition, 1);
        ASSERT_FALSE(math->stopped);
    }
    engine::GameObject* Option(int k) { return math->optionButtons->GetChild(k); }
    bool Interactable(int k) { return Option(k)->GetComponent<engine::Button>()->interactable(); }
    // Returns button indexes, not the values on them.
    std::vector<int> WrongButtons() {
        std::vector<int> out;
        for (int k = 0; k < 4; ++k) {
            if (math->optionValues[k] != math->hiddenNumber) out.push_back(k);
        }
        return out;
    }
    int RightButton() {
        for (int k = 0; k < 4; ++k) {
            if (math->optionValues[k] == math->hiddenNumber) return k;
        }
        // No button carries the result.
        return -1;
    }

    testsupport::World world;
    gametest::ModeStandIns modes;
    MentalArithmeticGame* math = nullptr;
};

// From 24.875 s after the first frame, the three taps lead to 14.875, 4.875 and -5.125 s. The
// question still counts as open at the end, because no frame runs between the taps and only a
// frame notices that the time is up.
TEST_F(MentalArithmeticGameTest, ThreeWrongTapsCostTenSecondsEachAndLeaveOnlyTheRightButton) {
    GameHelper::difficulty = 1;
    StartGame();
    ASSERT_EQ(math->timeLimit, 25);
    // Collected before the first tap, so the loop does not depend on what the taps change.
    const std::vector<int> wrong = WrongButtons();
    ASSERT_EQ(wrong.size(), 3u);
    for (int k : wrong) {
        SCOPED_TRACE(k);
        const float before = math->timeLeft;
        ASSERT_TRUE(world.Tap(Option(k)));
        EXPECT_FLOAT_EQ(math->timeLeft, before - 10);
        EXPECT_FALSE(Interactable(k));
        EXPECT_FALSE(math->stopped) << "the question stays open";
    }
    const int right = RightButton();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Interactable(k), k == right) << k;
    EXPECT_EQ(math->currentRepetition, 1);
    EXPECT_EQ(game::IqTestMode::score, 0);

    // A disabled button takes no more presses.
    const float left = math->timeLeft;
    // The outcome of the tap itself is left unchecked; what matters is that the clock does not
    // move.
    world.Tap(Option(wrong[0]));
    EXPECT_FLOAT_EQ(math->timeLeft, left);
}

// Follows a time-out through its stages: the clock reaches zero, the next frame stops the game,
// the answer is held, the loading layer appears, and the next question starts.
TEST_F(MentalArithmeticGameTest, AWrongAnswerWithTenSecondsLeftTimesOutAtTheNextFrame) {
    StartGame();
    ASSERT_EQ(math->timeLimit, 15);
    // With the frame inside StartGame this makes 40 frames of 0.125 s, so 5 of the 15 seconds are
    // gone.
    world.Step(39, kDt);
    ASSERT_FLOAT_EQ(math->timeLeft, 10);
    ASSERT_TRUE(world.Tap(Option(WrongButtons()[0])));
    EXPECT_LE(math->timeLeft, 0);
    // The tap takes the clock from 10 to 0 but does not end the question itself.
    EXPECT_FALSE(math->stopped);
    EXPECT_FALSE(math->loadingLayer->activeSelf());

    world.Step(1, kDt);
    EXPECT_TRUE(math->stopped);
    EXPECT_FALSE(math->loadingLayer->activeSelf()) << "the wrong answer is held first";
    world.StepSeconds(game::AnswerFeedback::kHold, kDt);
    EXPECT_TRUE(math->loadingLayer->activeSelf());
    // The clock is refilled by the time the loading layer shows, before the next question begins.
    EXPECT_FLOAT_EQ(math->timeLeft, 15);
    EXPECT_EQ(game::IqTestMode::score, 0);

    // After the 0.5 s + 1 s pause, the next question with every button back.
    ASSERT_TRUE(world.StepUntil([&] { return math->currentRepetition == 2; }, 2, kDt));
    EXPECT_FALSE(math->stopped);
    EXPECT_FALSE(math->loadingLayer->activeSelf());
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(Interactable(k)) << k;
}

TEST_F(MentalArithmeticGameTest, PracticePlaysSixQuestions) {
    // Has to be set before StartGame, whose first frame already starts the first question.
    GameHelper::practice = true;
    StartGame();
    EXPECT_EQ(GameHelper::practiceRounds, 6);
    for (int question = 1; question <= 6; ++question) {
        SCOPED_TRACE(question);
        // The wait covers the pause after the previous answer; asking for a running game as well
        // keeps the tap from landing during that pause.
        ASSERT_TRUE(world.StepUntil([&] { return math->currentRepetition == question && !math->stopped; }, 5, kDt));
        ASSERT_TRUE(world.Tap(Option(RightButton())));
        ASSERT_TRUE(math->stopped);
    }
    ASSERT_TRUE(world.StepUntil([&] { return !modes.Called().empty(); }, 5, kDt));
    EXPECT_EQ(modes.Called(), "PracticeMode.FinishGame");
    EXPECT_EQ(math->currentRepetition, 6);
    // Six questions fill the first six of the ten marks, and the rest stay 0.
    const std::array<int, 10> marks{1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(GameHelper::practiceRoundsSolved, marks);
}

TEST_F(MentalArithmeticGameTest, TheEquationShowsRealSignsAndTheRightAnswerRevealsTheHiddenNumber) {
    StartGame();
    const std::string sign = math->operationSign->text();
    EXPECT_EQ(sign, MentalArithmeticGame::SignShown(math->operation));
    // Checks the characters independently of SignShown: the minus, times and division signs are
    // the typographic ones, not the hyphen, asterisk or slash from the keyboard.
    EXPECT_TRUE(sign == "+" || sign == "\u2212" || sign == "\u00D7" || sign == "\u00F7") << sign;

    // Slot 2 holds the result, the number to be found. Its two children take turns: "incognita"
    // while it is hidden, "txt" once it is revealed.
    engine::GameObject* result = math->numberSlots[2];
    ASSERT_TRUE(result->Find("incognita")->activeSelf());
    ASSERT_FALSE(result->Find("txt")->activeSelf());
    ASSERT_TRUE(world.Tap(Option(RightButton())));
    EXPECT_TRUE(result->Find("txt")->activeSelf());
    EXPECT_FALSE(result->Find("incognita")->activeSelf());
    EXPECT_EQ(result->Find("txt")->GetComponent<engine::Text>()->text(), std::to_string(math->hiddenNumber));

    // The next question hides it again.
    ASSERT_TRUE(world.StepUntil([&] { return math->currentRepetition == 2 && !math->stopped; }, 3, kDt));
    EXPECT_TRUE(result->Find("incognita")->activeSelf());
    EXPECT_FALSE(result->Find("txt")->activeSelf());
}

}  // namespace
