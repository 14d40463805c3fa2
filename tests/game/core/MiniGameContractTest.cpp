// The contract every mini-game shares, on a game with no board of its own: points from
// the bar, the countdown and its time-out, the frozen clock, the hand-over to the mode.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Time.h"
#include "engine/fx/Animator.h"
#include "game/core/AnswerFeedback.h"
#include "game/core/AnswerStates.h"
#include "game/core/GameHelper.h"
#include "game/modes/IqTestMode.h"
#include "support/World.h"
#include "game/support/FakeMiniGame.h"
#include "game/support/GameTest.h"
#include "game/support/ModeStandIns.h"

namespace {

using game::GameHelper;
using game::IqTestMode;
using gametest::FakeMiniGame;

// Binary fractions, so that the clock counts without rounding.
constexpr float kDt = 0.125f;

// Shared fixture: `world` runs the frames, `modes` records which mode gets called, and `mini` is
// null until StartGame has run. Flags such as survival or practice are set by the tests before
// StartGame, so that the game sees them from its first frame.
class MiniGameContractTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        world.NewScene("Contract");
        modes = gametest::MakeModeStandIns();
    }

    // Creates the game and runs frames until its first board is shown.
    void StartGame() {
        mini = gametest::MakeFakeGame(nullptr);
        // A failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_TRUE(world.StepUntil([&] { return mini->boardsBuilt == 1; }, 1, kDt));
    }
    // Runs frames until the next board is shown.
    bool NextBoard() {
        // The count is taken before any frame runs, so the wait asks for exactly one more board
        // than is on show now.
        int boards = mini->boardsBuilt;
        return world.StepUntil([&] { return mini->boardsBuilt == boards + 1; }, 5, kDt);
    }

    testsupport::World world;
    gametest::ModeStandIns modes;
    FakeMiniGame* mini = nullptr;
};

TEST_F(MiniGameContractTest, ASolvedRepetitionIsWorthTheBarPlusHalfAPoint) {
    StartGame();
    // A full bar counts 1 and solving adds 0.5, hence the 1.5 below.
    ASSERT_FLOAT_EQ(mini->progressBar->fillAmount(), 1);
    mini->Answer(true);
    EXPECT_FLOAT_EQ(IqTestMode::score, 1.5f);

    ASSERT_TRUE(NextBoard());
    // Answered in the last frame before the time-out.
    ASSERT_TRUE(world.StepUntil([&] { return mini->timeLeft <= kDt; }, 60, kDt));
    ASSERT_FALSE(mini->stopped);
    mini->Answer(true);
    // At most one frame of time is left, so the bar adds between 0 and kDt / timeLimit to the
    // fixed half point. The 1.5 of the first repetition is taken off, and 1e-6 absorbs float
    // rounding.
    EXPECT_NEAR(IqTestMode::score - 1.5f, 0.5f, kDt / mini->timeLimit + 1e-6f);
    EXPECT_GE(IqTestMode::score - 1.5f, 0.5f);
}

TEST_F(MiniGameContractTest, AnAnswerPlaysTheGamesOwnFeedbackState) {
    StartGame();
    auto* animator = mini->answer->AddComponent<engine::Animator>();
    world.Step(1, kDt);
    mini->Answer(false);
    // No frame runs between the answer and this check, so the state has to change inside Answer
    // itself. The wrong answer also leaves the repetition open for the right one after it.
    EXPECT_EQ(animator->CurrentState(), game::answer_states::kWrong);
    mini->Answer(true);
    EXPECT_EQ(animator->CurrentState(), game::answer_states::kRight);
}

TEST_F(MiniGameContractTest, APenaltyBelowZeroTimesOutAtTheNextFrameWithoutPointsAndCoversAfterTheFeedback) {
    StartGame();
    // Waits until less time is left than one wrong answer costs, so that the deduction must take
    // the clock below zero.
    ASSERT_TRUE(world.StepUntil([&] { return mini->timeLeft < mini->penalty(); }, 60, kDt));
    mini->Answer(false);
    ASSERT_LT(mini->timeLeft, 0);
    EXPECT_FALSE(mini->stopped) << "the repetition ends in the countdown, not in the answer";
    EXPECT_FALSE(mini->loadingLayer->activeSelf());

    world.Step(1, kDt);
    EXPECT_TRUE(mini->stopped);
    EXPECT_FALSE(mini->loadingLayer->activeSelf()) << "the wrong answer is held first";
    // These two steps bracket the hold: two frames short of it the cover is still off, and once
    // the full hold has passed since the time-out frame it is on.
    world.StepSeconds(game::AnswerFeedback::kHold - 2 * kDt, kDt);
    EXPECT_FALSE(mini->loadingLayer->activeSelf());
    world.StepSeconds(2 * kDt, kDt);
    EXPECT_TRUE(mini->loadingLayer->activeSelf());
    // By the time the cover is up the clock has been refilled, so the negative rest is not carried
    // into the next repetition.
    EXPECT_FLOAT_EQ(mini->timeLeft, mini->timeLimit);
    EXPECT_EQ(IqTestMode::score, 0);

    // Outside survival play goes on with the next repetition.
    ASSERT_TRUE(NextBoard());
    EXPECT_EQ(mini->currentRepetition, 2);
    EXPECT_FALSE(mini->stopped);
    EXPECT_EQ(IqTestMode::score, 0);
    EXPECT_EQ(modes.Called(), "");
}

TEST_F(MiniGameContractTest, ATimeOutInSurvivalEndsTheRunInsteadOfTheNextRepetition) {
    GameHelper::survival = true;
    StartGame();
    ASSERT_TRUE(world.StepUntil([&] { return mini->stopped; }, 60, kDt));
    EXPECT_EQ(modes.Called(), "SurvivalMode.FinishGame");
    // Keeps running after the hand-over to show that no pending pause still builds a second board.
    world.StepSeconds(2, kDt);
    EXPECT_EQ(mini->boardsBuilt, 1);
    EXPECT_EQ(mini->currentRepetition, 1);
}

TEST_F(MiniGameContractTest, TimeScaleZeroFreezesTheCountdownAndThePausesBetweenRepetitions) {
    StartGame();
    // Eight frames of 0.125 s use up one second, so the values compared below differ from those of
    // a fresh repetition.
    world.Step(8, kDt);
    const float left = mini->timeLeft;
    const float fill = mini->progressBar->fillAmount();
    engine::Time::timeScale = 0;
    world.StepSeconds(30, kDt);
    EXPECT_FLOAT_EQ(mini->timeLeft, left);
    EXPECT_FLOAT_EQ(mini->progressBar->fillAmount(), fill);
    engine::Time::timeScale = 1;
    world.Step(1, kDt);
    // Exactly one frame is taken off after the thaw: the 30 frozen seconds are not made up for.
    EXPECT_FLOAT_EQ(mini->timeLeft, left - kDt);

    // Frozen in FinishRepetition's pause, before the cover shows.
    mini->Answer(true);
    engine::Time::timeScale = 0;
    world.StepSeconds(10, kDt);
    EXPECT_FALSE(mini->loadingLayer->activeSelf());
    EXPECT_EQ(mini->currentRepetition, 1);

    // Frozen in PlayRepetition's wait, with the cover up and the next repetition counted.
    engine::Time::timeScale = 1;
    // Four frames are enough to end the first pause and raise the cover, but too few for the
    // second board, which the check on `boardsBuilt` below relies on.
    world.StepSeconds(0.5f, kDt);
    ASSERT_TRUE(mini->loadingLayer->activeSelf());
    ASSERT_EQ(mini->currentRepetition, 2);
    engine::Time::timeScale = 0;
    world.StepSeconds(10, kDt);
    EXPECT_EQ(mini->boardsBuilt, 1);
    EXPECT_TRUE(mini->loadingLayer->activeSelf());

    engine::Time::timeScale = 1;
    EXPECT_TRUE(NextBoard());
    EXPECT_FALSE(mini->loadingLayer->activeSelf());
}

TEST_F(MiniGameContractTest, FinishGameHandsOverToTheModeOfTheFlagsSurvivalFirst) {
    struct Case {
        bool survival, practice;
        const char* expected;
    };
    // With both flags set survival wins, which the last case pins down.
    for (Case c : {Case{false, false, "IqTestMode.NextGame"}, Case{false, true, "PracticeMode.FinishGame"},
                   Case{true, false, "SurvivalMode.NextGame"}, Case{true, true, "SurvivalMode.NextGame"}}) {
        SCOPED_TRACE(std::string("SURVIVOR ") + (c.survival ? "1" : "0") + " PRACTICE " + (c.practice ? "1" : "0"));
        // The flags are static and outlive a scene, so each case starts from reset state and sets
        // its own flags only afterwards.
        gametest::ResetGameState();
        world.NewScene("Routing");
        modes = gametest::MakeModeStandIns();
        GameHelper::survival = c.survival;
        GameHelper::practice = c.practice;
        StartGame();
        // Called directly, so the routing is checked without playing the repetitions first.
        mini->FinishGame();
        EXPECT_EQ(modes.Called(), c.expected);
    }
}

TEST_F(MiniGameContractTest, TheLastRepetitionHandsOverAfterResetLevel) {
    StartGame();
    ASSERT_EQ(mini->totalRepetitions, 2);
    mini->Answer(true);
    ASSERT_TRUE(NextBoard());
    mini->Answer(true);
    world.Step(1, kDt);
    EXPECT_EQ(modes.Called(), "") << "not before the feedback's hold";
    // One frame has already passed, so this runs past the end of the hold, where the mode must
    // have been called.
    world.StepSeconds(game::AnswerFeedback::kHold, kDt);
    EXPECT_EQ(modes.Called(), "IqTestMode.NextGame");
    EXPECT_EQ(mini->boardsBuilt, 2);
}

TEST_F(MiniGameContractTest, PracticeMarksSolvedRepetitionsOneAndTimedOutOnesZero) {
    GameHelper::practice = true;
    StartGame();
    ASSERT_EQ(mini->totalRepetitions, 6);
    EXPECT_EQ(GameHelper::practiceRounds, 6);
    // An entry of false is left unanswered and runs into the time-out; the third entry, for
    // example, is solved and must leave a 1 at index 2.
    const std::array<bool, 6> solve{false, true, true, false, true, false};
    for (int rep = 0; rep < 6; ++rep) {
        SCOPED_TRACE(rep);
        ASSERT_EQ(mini->currentRepetition, rep + 1);
        if (solve[rep]) mini->Answer(true);
        // No board follows the sixth repetition, so its end is awaited through the call to the
        // mode instead.
        if (rep < 5) {
            ASSERT_TRUE(world.StepUntil([&] { return mini->boardsBuilt == rep + 2; }, 60, kDt));
        }
    }
    ASSERT_TRUE(world.StepUntil([&] { return !modes.Called().empty(); }, 60, kDt));
    EXPECT_EQ(modes.Called(), "PracticeMode.FinishGame");
    // The array has ten places but practice plays six repetitions, so the last four stay 0.
    const std::array<int, 10> expected{0, 1, 1, 0, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(GameHelper::practiceRoundsSolved, expected);
}

}  // namespace
