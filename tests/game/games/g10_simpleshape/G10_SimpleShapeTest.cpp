// The same-picture game on its real template, played through taps on its cards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/games/g10_simpleshape/G10_SimpleShape.h"
#include "game/games/g10_simpleshape/G10_SimpleShapeTemplate.h"
#include "game/modes/SurvivalGame.h"
#include "game/modes/TestGame.h"
#include "game/support/GameState.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using game::G10_SimpleShape;
using game::GameHelper;

// An eighth of a second is exact in binary, so adding up frames brings no rounding error into the
// timer checks.
constexpr float kDt = 0.125f;

class G10_SimpleShapeTest : public gametest::GameTest {
protected:
    // Difficulty is written before the template is built, because it decides the timer and the
    // number of cards.
    void StartGame(int dificultad) {
        GameHelper::DIFICULTAD = dificultad;
        world.NewScene("G10", [](engine::Scene&) { game::BuildG10_SimpleShapeTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        shapes = world.scene().FindObjectOfType<G10_SimpleShape>();
        ASSERT_NE(shapes, nullptr);
        // The pictures appear some frames after the scene is built. Waiting for both the sample
        // and card 0 keeps the tests from comparing empty names, which would make every card look
        // right.
        ASSERT_TRUE(world.StepUntil([&] { return !shapes->SamplePicture().empty() && !shapes->CardPicture(0).empty(); }, 1, kDt));
        ASSERT_EQ(shapes->ACTUAL_REPETITION, 1);
        ASSERT_FALSE(shapes->STOP_GAME);
        world.Step(1, kDt);
    }
    engine::GameObject* Card(int k) { return shapes->listaCartas[k]; }
    bool Enabled(int k) { return Card(k)->GetComponent<engine::Button>()->interactable(); }
    engine::Color Frame(int k) { return Card(k)->GetComponent<engine::RawImage>()->color(); }
    // Compares pictures by name and returns the first card that shows the sample, or -1 if there
    // is none.
    int RightCard() {
        for (int k = 0; k < static_cast<int>(shapes->listaCartas.size()); ++k) {
            if (shapes->CardPicture(k) == shapes->SamplePicture()) return k;
        }
        return -1;
    }
    // Gives card 1 when the answer is card 0 and card 0 otherwise. It looks the answer up anew on
    // each call, so a stored result is valid only until the sample changes.
    int WrongCard() { return RightCard() == 0 ? 1 : 0; }

    testsupport::World world;
    gametest::ModeStandIns modes;
    G10_SimpleShape* shapes = nullptr;
};

TEST_F(G10_SimpleShapeTest, DifficultySetsTimerAndBoardAndTheSampleIsOnTheBoardOnce) {
    struct Case {
        int dificultad;
        float time;
        int cards;
    };
    for (Case c : {Case{1, 20, 9}, Case{2, 15, 16}, Case{3, 10, 30}}) {
        SCOPED_TRACE(c.dificultad);
        // Clears what the previous difficulty left behind. It comes before StartGame, which then
        // writes the new difficulty; in the other order the reset could undo that setting.
        gametest::ResetGameState();
        StartGame(c.dificultad);
        EXPECT_EQ(shapes->TIME_PROGRESS_BAR, c.time);
        ASSERT_EQ(static_cast<int>(shapes->listaCartas.size()), c.cards);
        int matches = 0;
        // Each comparison adds 1 when it is true, so the sum counts the matching cards. Exactly 1
        // rules out both a board without an answer and one with two.
        for (int k = 0; k < c.cards; ++k) matches += shapes->CardPicture(k) == shapes->SamplePicture();
        EXPECT_EQ(matches, 1);
    }
}

TEST_F(G10_SimpleShapeTest, AWrongCardCostsEightSecondsAndStaysDisabledAndRedUntilTheNextSample) {
    StartGame(3);
    const int wrong = WrongCard();
    ASSERT_TRUE(world.Tap(Card(wrong)));
    EXPECT_LE(shapes->timeLeft, 2.0f) << "ten seconds less eight";
    EXPECT_FALSE(Enabled(wrong));
    EXPECT_EQ(Frame(wrong), GameHelper::colorFallo);
    EXPECT_FALSE(shapes->STOP_GAME) << "play goes on";
    // No frame is stepped between this reading and the next tap, so the clock cannot move by
    // itself and any change would come from the press.
    const float left = shapes->timeLeft;
    world.Tap(Card(wrong));
    EXPECT_FLOAT_EQ(shapes->timeLeft, left) << "a disabled card takes no press";

    ASSERT_TRUE(world.Tap(Card(RightCard())));
    EXPECT_GT(game::TestGame::SCORE, 0.5f);
    ASSERT_TRUE(world.StepUntil([&] { return shapes->ACTUAL_REPETITION == 2 && !shapes->STOP_GAME; }, 3, kDt));
    // Goes through the full board of difficulty 3 and not just the card that was tapped, so a
    // reset that hits the wrong card is noticed too.
    for (int k = 0; k < 30; ++k) {
        EXPECT_TRUE(Enabled(k)) << k;
        EXPECT_EQ(Frame(k), engine::Color::White()) << k;
    }
}

TEST_F(G10_SimpleShapeTest, TwoWrongCardsAtTenSecondsEndTheSampleAtTheNextFrameWithoutPoints) {
    StartGame(3);
    int taps = 0;
    for (int k = 0; k < 30 && taps < 2; ++k) {
        // The right card is passed over, since tapping it would end the sample with points. The
        // loop stops after two wrong cards: 10 - 8 - 8 is -6 at best.
        if (shapes->CardPicture(k) == shapes->SamplePicture()) continue;
        ASSERT_TRUE(world.Tap(Card(k)));
        ++taps;
    }
    EXPECT_LT(shapes->timeLeft, 0);
    // The taps only run the timer down. The loading layer is still off here and comes on with the
    // next frame, which is where the time-out is handled.
    EXPECT_FALSE(shapes->loadingLayer->activeSelf());
    world.Step(1, kDt);
    EXPECT_TRUE(shapes->STOP_GAME);
    EXPECT_TRUE(shapes->loadingLayer->activeSelf());
    EXPECT_EQ(game::TestGame::SCORE, 0);
}

TEST_F(G10_SimpleShapeTest, AWrongCardInSurvivalEndsTheRun) {
    GameHelper::SURVIVOR = true;
    StartGame(2);
    // No frame is stepped after this tap, so the run has to end in the tap itself, unlike the
    // time-out in normal play.
    ASSERT_TRUE(world.Tap(Card(WrongCard())));
    EXPECT_TRUE(shapes->STOP_GAME);
    EXPECT_EQ(modes.Called(), "SurvivalGame.FinishGame");
    EXPECT_EQ(game::SurvivalGame::SCORE, 0);
}

TEST_F(G10_SimpleShapeTest, TwoPoolEntriesOfOnePictureAreTheSameAnswer) {
    GameHelper::DIFICULTAD = 1;
    // StartGame is not used here, because the picture pool has to be replaced after the template
    // is built and before the first board is dealt from it.
    world.NewScene("G10", [](engine::Scene&) {
        engine::GameObject* root = game::BuildG10_SimpleShapeTemplate(nullptr);
        // A pool of one picture only: every card shows it, so every card is right.
        root->GetComponent<G10_SimpleShape>()->texturasCartas.assign(30, "apple");
    });
    modes = gametest::MakeModeStandIns();
    shapes = world.scene().FindObjectOfType<G10_SimpleShape>();
    ASSERT_TRUE(world.StepUntil([&] { return !shapes->CardPicture(0).empty(); }, 1, kDt));
    // Picks a card whose index is not TEXTURE1. A game that compared indexes would call it wrong;
    // one that compares the pictures shown accepts it, and the score proves which one is at work.
    const int other = shapes->TEXTURE1 == 0 ? 1 : 0;
    ASSERT_TRUE(world.Tap(Card(other)));
    EXPECT_GT(game::TestGame::SCORE, 1.0f);
}

}  // namespace
