// The two-shapes game on its real template, played through taps on its cards.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/AnswerFeedback.h"
#include "game/core/GameHelper.h"
#include "game/games/g01_two_shapes/TwoShapesGame.h"
#include "game/games/g01_two_shapes/TwoShapesTemplate.h"
#include "game/games/g01_two_shapes/TwoShapesRules.h"
#include "game/modes/SurvivalMode.h"
#include "game/modes/IqTestMode.h"
#include "game/support/GameTest.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using game::TwoShapesGame;
using game::GameHelper;

// An eighth of a second is exact in binary, so eight steps add up to one second with no rounding
// error.
constexpr float kDt = 0.125f;

// Each test sets flags such as practice or survival first, then calls StartGame, which must run
// before any other helper because they all go through `shapes`. The pointer refers to a component
// found in the current scene, so StartGame looks it up again each time it builds a new one.
class TwoShapesGameTest : public gametest::GameTest {
protected:
    // The difficulty goes in before the scene is built, so the game finds it when it starts. The
    // ASSERT macros return from this helper only: after a failure here the calling test still runs
    // on.
    void StartGame(int difficulty) {
        GameHelper::difficulty = difficulty;
        world.NewScene("G1", [](engine::Scene&) { game::BuildTwoShapesTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        shapes = world.scene().FindObjectOfType<TwoShapesGame>();
        ASSERT_NE(shapes, nullptr);
        // The cards have no pictures straight after the scene is built, so frames are stepped
        // until card 0 has one.
        ASSERT_TRUE(world.StepUntil([&] { return !shapes->CardPicture(0).empty(); }, 1, kDt));
        world.Step(1, kDt);
        ASSERT_EQ(shapes->currentRepetition, 1);
    }
    engine::GameObject* Card(int k) { return shapes->cards[k]; }
    // Returns card indices in ascending order, worked out from the pictures on the board at the
    // time of the call. With `targets` true it lists the cards to find, with false the wrong ones.
    // Call it again after a board change, since old indices then mean nothing.
    std::vector<int> Cards(bool targets) {
        std::vector<int> out;
        for (int k = 0; k < static_cast<int>(shapes->cards.size()); ++k) {
            if (shapes->IsTarget(shapes->CardPicture(k)) == targets) out.push_back(k);
        }
        return out;
    }

    testsupport::World world;
    gametest::ModeStandIns modes;
    TwoShapesGame* shapes = nullptr;
};

TEST(TwoShapesRules, TheTwoTargetsAreAlwaysTwoDifferentBoardCards) {
    for (int cards : {8, 12, 16}) {
        // The targets are drawn at random, so one draw proves little; 500 draws for each board
        // size give a repeated or out-of-range index many chances to appear.
        for (int draw = 0; draw < 500; ++draw) {
            auto [first, second] = game::TwoShapesRules::DrawTargets(cards);
            ASSERT_NE(first, second);
            ASSERT_TRUE(first >= 0 && first < cards && second >= 0 && second < cards);
        }
    }
}

TEST_F(TwoShapesGameTest, EveryBoardShowsBothTargetsOnceAsSilhouettesFromDifficultyTwo) {
    struct Case {
        int difficulty, cards;
        bool targetInk, boardInk;
    };
    for (Case c : {Case{1, 8, false, false}, Case{2, 12, true, false}, Case{3, 16, true, true}}) {
        SCOPED_TRACE(c.difficulty);
        // The three games share one fixture object, so the global state left by one difficulty has
        // to be cleared by hand before the next starts.
        gametest::ResetGameState();
        StartGame(c.difficulty);
        ASSERT_EQ(static_cast<int>(shapes->cards.size()), c.cards);
        EXPECT_EQ(Cards(true).size(), 2u);
        // Opaque black as the image colour is what makes a picture a silhouette. Difficulty 2
        // blackens only the target card, while difficulty 3 blackens the board cards as well.
        const engine::Color ink{0, 0, 0, 1};
        auto* target = shapes->targetCard->GetChild(0)->GetComponent<engine::Image>();
        EXPECT_EQ(target->color() == ink, c.targetInk);
        EXPECT_EQ(shapes->PictureOf(0)->color() == ink, c.boardInk);
    }
}

TEST_F(TwoShapesGameTest, OneFindThenATimeOutGivesNothingAndPracticeLeavesItUnsolved) {
    GameHelper::practice = true;
    StartGame(1);
    // One find raises `rightAnswers` to 1 but leaves the round running, so the round can only end
    // here through the clock.
    ASSERT_TRUE(world.Tap(Card(Cards(true)[0])));
    EXPECT_EQ(shapes->rightAnswers, 1);
    EXPECT_FALSE(shapes->stopped) << "the second find is still to come";
    ASSERT_TRUE(world.StepUntil([&] { return shapes->stopped; }, 16, kDt));
    EXPECT_TRUE(shapes->loadingLayer->activeSelf());
    EXPECT_EQ(game::IqTestMode::score, 0);
    EXPECT_EQ(GameHelper::practiceRoundsSolved[0], 0);
    // Waiting for the new number and for `stopped` to clear makes sure that the count is read on
    // board 2, not during the pause after board 1.
    ASSERT_TRUE(world.StepUntil([&] { return shapes->currentRepetition == 2 && !shapes->stopped; }, 3, kDt));
    EXPECT_EQ(shapes->rightAnswers, 0) << "the next board starts with no find";
}

TEST_F(TwoShapesGameTest, AWrongPressBetweenTheFindsCostsTenSecondsAndKeepsTheFirst) {
    StartGame(2);
    const std::vector<int> targets = Cards(true);
    ASSERT_TRUE(world.Tap(Card(targets[0])));
    // Read after the first find, so that the difference below holds the penalty of the wrong press
    // alone.
    const float before = shapes->timeLeft;
    const int wrong = Cards(false)[0];
    ASSERT_TRUE(world.Tap(Card(wrong)));
    EXPECT_FLOAT_EQ(shapes->timeLeft, before - 10);
    EXPECT_FALSE(Card(wrong)->GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(game::IqTestMode::score, 0);
    ASSERT_TRUE(world.Tap(Card(targets[1])));
    // The second find ends the round although a wrong press came between the two, so the first
    // find was not lost.
    EXPECT_TRUE(shapes->stopped);
    // Points once, from the bar at the second find.
    EXPECT_NEAR(game::IqTestMode::score, shapes->progressBar->fillAmount() + 0.5f, 1e-4);
}

// A press only lowers the clock; the end of the round is noticed in the next frame. That is why
// `timeLeft` is already negative while `stopped` is still false.
TEST_F(TwoShapesGameTest, TwoWrongPressesAfterAFindTimeOutAtTheNextFrame) {
    StartGame(1);
    ASSERT_TRUE(world.Tap(Card(Cards(true)[0])));
    ASSERT_TRUE(world.Tap(Card(Cards(false)[0])));
    // A different wrong card is needed here, because a pressed one no longer takes presses. The
    // pictures have not changed, so entries 0 and 1 of the list are two separate cards.
    ASSERT_TRUE(world.Tap(Card(Cards(false)[1])));
    EXPECT_LT(shapes->timeLeft, 0);
    EXPECT_FALSE(shapes->stopped);
    world.Step(1, kDt);
    EXPECT_TRUE(shapes->stopped);
    EXPECT_FALSE(shapes->loadingLayer->activeSelf()) << "the wrong answer is held first";
    world.StepSeconds(game::AnswerFeedback::kHold, kDt);
    EXPECT_TRUE(shapes->loadingLayer->activeSelf());
    EXPECT_EQ(game::IqTestMode::score, 0);
}

// The same order of presses outside survival lets the round go on; here the wrong one stops it at
// once, and the earlier find earns no score.
TEST_F(TwoShapesGameTest, AWrongPressInSurvivalEndsTheRunEvenAfterAFind) {
    GameHelper::survival = true;
    StartGame(1);
    ASSERT_TRUE(world.Tap(Card(Cards(true)[0])));
    ASSERT_TRUE(world.Tap(Card(Cards(false)[0])));
    EXPECT_TRUE(shapes->stopped);
    EXPECT_EQ(modes.Called(), "SurvivalMode.FinishGame");
    EXPECT_EQ(game::SurvivalMode::score, 0);
}

TEST_F(TwoShapesGameTest, AtDifficultyThreeThePicturesTurnWhilePlayingAndStandStillWhenStopped) {
    StartGame(3);
    const float even = shapes->PictureOf(0)->transform()->localRotation;
    const float odd = shapes->PictureOf(1)->transform()->localRotation;
    world.Step(8, kDt);  // one second
    // Gives the signed turn between two angles across the 0/360 seam. From 355 to 5: -350 + 540 =
    // 190, less 180 is 10. From 5 to 355: 350 + 540 = 890, which leaves 170, less 180 is -10.
    // Adding 540 rather than 180 keeps the value given to fmod from going negative, as fmod keeps
    // the sign of its input.
    auto turned = [](float from, float to) { return std::fmod(to - from + 540.0f, 360.0f) - 180.0f; };
    // Cards with even and odd indices turn in opposite directions, ten degrees in the second just
    // played.
    EXPECT_NEAR(turned(even, shapes->PictureOf(0)->transform()->localRotation), 10, 0.01);
    EXPECT_NEAR(turned(odd, shapes->PictureOf(1)->transform()->localRotation), -10, 0.01);

    // The flag is set directly, so nothing but the stop itself can be what halts the turning.
    shapes->stopped = true;
    const float held = shapes->PictureOf(0)->transform()->localRotation;
    world.Step(8, kDt);
    EXPECT_FLOAT_EQ(shapes->PictureOf(0)->transform()->localRotation, held);
}

}  // namespace
