// The arithmetic game on its real template, played through taps on its buttons.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameHelper.h"
#include "game/games/g05_math/G5_Math.h"
#include "game/games/g05_math/G5_MathTemplate.h"
#include "game/modes/TestGame.h"
#include "support/World.h"
#include "game/support/GameState.h"
#include "game/support/ModeStandIns.h"

namespace {

using game::G5_Math;
using game::GameHelper;

// Exact in binary, which lets the tests compare remaining times as equal after many frames.
constexpr float kDt = 0.125f;

// StartGame must come before the other helpers, which all read math.
class G5_MathTest : public gametest::GameTest {
protected:

    // Loads a scene with the game and the mode stand-ins, and runs its first frame.
    void StartGame() {
        // Leaves the difficulty alone, unlike a test that needs a certain one and sets it before
        // calling.
        world.NewScene("G5", [](engine::Scene&) { game::BuildG5_MathTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        math = world.scene().FindObjectOfType<G5_Math>();
        ASSERT_NE(math, nullptr);
        world.Step(1, kDt);
        ASSERT_EQ(math->ACTUAL_REPETITION, 1);
        ASSERT_FALSE(math->STOP_GAME);
    }
    // Child k of the button container shows arrayNumBtns[k], so one index serves for both the
    // value and the object to tap.
    engine::GameObject* Option(int k) { return math->arrayBtnOptions->GetChild(k); }
    bool Interactable(int k) { return Option(k)->GetComponent<engine::Button>()->interactable(); }
    // Indices in ascending order; three of them for a proper question, as the four values differ
    // and one is the result.
    std::vector<int> WrongButtons() {
        std::vector<int> out;
        for (int k = 0; k < 4; ++k) {
            if (math->arrayNumBtns[k] != math->RESULTAT_OP) out.push_back(k);
        }
        return out;
    }
    // Gives -1 if no button holds the result, which would make Option fail to find a child.
    int RightButton() {
        for (int k = 0; k < 4; ++k) {
            if (math->arrayNumBtns[k] == math->RESULTAT_OP) return k;
        }
        return -1;
    }

    testsupport::World world;
    gametest::ModeStandIns modes;
    G5_Math* math = nullptr;
};

TEST_F(G5_MathTest, ThreeWrongTapsCostTenSecondsEachAndLeaveOnlyTheRightButton) {
    GameHelper::DIFICULTAD = 1;
    StartGame();
    ASSERT_EQ(math->TIME_PROGRESS_BAR, 25);
    const std::vector<int> wrong = WrongButtons();
    ASSERT_EQ(wrong.size(), 3u);
    // No frame runs between the taps. The third one takes the time below zero (30 s of penalties
    // against a 25 s round), yet the question stays open because only a frame checks for the end.
    for (int k : wrong) {
        SCOPED_TRACE(k);
        const float before = math->timeLeft;
        ASSERT_TRUE(world.Tap(Option(k)));
        EXPECT_FLOAT_EQ(math->timeLeft, before - 10);
        EXPECT_FALSE(Interactable(k));
        EXPECT_FALSE(math->STOP_GAME) << "the question stays open";
    }
    const int right = RightButton();
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Interactable(k), k == right) << k;
    EXPECT_EQ(math->ACTUAL_REPETITION, 1);
    EXPECT_EQ(game::TestGame::SCORE, 0);

    // A disabled button takes no more presses.
    const float left = math->timeLeft;
    // The result of the tap is left unchecked, since a disabled button need not accept it; what
    // matters is that the time does not move.
    world.Tap(Option(wrong[0]));
    EXPECT_FLOAT_EQ(math->timeLeft, left);
}

TEST_F(G5_MathTest, AWrongAnswerWithTenSecondsLeftTimesOutAtTheNextFrame) {
    StartGame();
    ASSERT_EQ(math->TIME_PROGRESS_BAR, 15);
    // StartGame already ran one frame, so these 39 make 40 * 0.125 = 5 s, leaving 10 of the 15.
    world.Step(39, kDt);
    ASSERT_FLOAT_EQ(math->timeLeft, 10);
    ASSERT_TRUE(world.Tap(Option(WrongButtons()[0])));
    // The penalty takes the time to zero, and the tap by itself neither stops the game nor shows
    // the loading layer.
    EXPECT_LE(math->timeLeft, 0);
    EXPECT_FALSE(math->STOP_GAME);
    EXPECT_FALSE(math->loadingLayer->activeSelf());

    world.Step(1, kDt);
    EXPECT_TRUE(math->STOP_GAME);
    EXPECT_TRUE(math->loadingLayer->activeSelf());
    // The time-out refills the clock at once, before the next question appears.
    EXPECT_FLOAT_EQ(math->timeLeft, 15);
    EXPECT_EQ(game::TestGame::SCORE, 0);

    // After the 0.5 s + 1 s pause, the next question with every button back.
    ASSERT_TRUE(world.StepUntil([&] { return math->ACTUAL_REPETITION == 2; }, 2, kDt));
    // The new question clears the stop and the layer in the same frame that raises the counter.
    EXPECT_FALSE(math->STOP_GAME);
    EXPECT_FALSE(math->loadingLayer->activeSelf());
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(Interactable(k)) << k;
}

TEST_F(G5_MathTest, PracticePlaysSixQuestions) {
    GameHelper::PRACTICE = true;
    StartGame();
    EXPECT_EQ(GameHelper::PRACTICE_NUM_GAMES, 6);
    for (int question = 1; question <= 6; ++question) {
        SCOPED_TRACE(question);
        // Holds immediately for question 1; later it waits out the pause after an answer, during
        // which STOP_GAME is still set.
        ASSERT_TRUE(world.StepUntil([&] { return math->ACTUAL_REPETITION == question && !math->STOP_GAME; }, 5, kDt));
        ASSERT_TRUE(world.Tap(Option(RightButton())));
        ASSERT_TRUE(math->STOP_GAME);
    }
    // Finishing is reported after a pause too, so the call is waited for and not expected right
    // after the sixth tap.
    ASSERT_TRUE(world.StepUntil([&] { return !modes.Called().empty(); }, 5, kDt));
    EXPECT_EQ(modes.Called(), "PracticeGame.FinishGame");
    EXPECT_EQ(math->ACTUAL_REPETITION, 6);
    // The result array has ten slots whatever the number of questions; the four not played stay 0.
    const std::array<int, 10> marks{1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(GameHelper::PRACTICE_GAMES_RESULT, marks);
}

TEST_F(G5_MathTest, TheEquationShowsRealSignsAndTheRightAnswerRevealsTheHiddenNumber) {
    StartGame();
    const std::string sign = math->txtOperacio->text();
    EXPECT_EQ(sign, G5_Math::SignShown(math->tipoOperacio));
    // The minus is U+2212 and not the keyboard hyphen, and the other two are the real
    // multiplication and division signs.
    EXPECT_TRUE(sign == "+" || sign == "\u2212" || sign == "\u00D7" || sign == "\u00F7") << sign;

    // Slot 2 is the result. Its two children take turns: the unknown mark while the question is
    // open, the number once it is answered.
    engine::GameObject* result = math->zonaNumerosOp[2];
    ASSERT_TRUE(result->Find("incognita")->activeSelf());
    ASSERT_FALSE(result->Find("txt")->activeSelf());
    ASSERT_TRUE(world.Tap(Option(RightButton())));
    EXPECT_TRUE(result->Find("txt")->activeSelf());
    EXPECT_FALSE(result->Find("incognita")->activeSelf());
    EXPECT_EQ(result->Find("txt")->GetComponent<engine::Text>()->text(), std::to_string(math->RESULTAT_OP));

    // The next question hides it again.
    ASSERT_TRUE(world.StepUntil([&] { return math->ACTUAL_REPETITION == 2 && !math->STOP_GAME; }, 3, kDt));
    // The same object is checked again, because the slot is reused from question to question and
    // has to be switched back.
    EXPECT_TRUE(result->Find("incognita")->activeSelf());
    EXPECT_FALSE(result->Find("txt")->activeSelf());
}

}  // namespace
