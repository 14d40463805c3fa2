// The two-shapes game on its real template, played through taps on its cards.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/games/g01_2shapes/G1_2Shapes.h"
#include "game/games/g01_2shapes/G1_2ShapesTemplate.h"
#include "game/games/g01_2shapes/TwoShapesRules.h"
#include "game/modes/SurvivalGame.h"
#include "game/modes/TestGame.h"
#include "game/support/GameState.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using game::G1_2Shapes;
using game::GameHelper;

// Eight of these frames make one second.
constexpr float kDt = 0.125f;

class G1_2ShapesTest : public gametest::GameTest {
protected:
    // Sets the difficulty before the scene is built, since the number of cards depends on it. A
    // test that wants practice or survival sets that flag before calling this.
    void StartGame(int dificultad) {
        GameHelper::DIFICULTAD = dificultad;
        world.NewScene("G1", [](engine::Scene&) { game::BuildG1_2ShapesTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        shapes = world.scene().FindObjectOfType<G1_2Shapes>();
        ASSERT_NE(shapes, nullptr);
        // A first card without a picture means the board is not dealt yet. Reading the cards
        // sooner would give the tests nothing to tell targets by.
        ASSERT_TRUE(world.StepUntil([&] { return !shapes->CardPicture(0).empty(); }, 1, kDt));
        world.Step(1, kDt);
        ASSERT_EQ(shapes->ACTUAL_REPETITION, 1);
    }
    engine::GameObject* Card(int k) { return shapes->listaCartas[k]; }
    // Lists in board order the cards that show a target, or those that do not. It goes by the
    // picture and not by whether the card can still be pressed, so a pressed card stays in the
    // list and a second wrong press has to take the next entry.
    std::vector<int> Cards(bool targets) {
        std::vector<int> out;
        for (int k = 0; k < static_cast<int>(shapes->listaCartas.size()); ++k) {
            if (shapes->IsTarget(shapes->CardPicture(k)) == targets) out.push_back(k);
        }
        return out;
    }

    testsupport::World world;
    gametest::ModeStandIns modes;
    G1_2Shapes* shapes = nullptr;
};

TEST(TwoShapesRules, TheTwoTargetsAreAlwaysTwoDifferentBoardCards) {
    for (int cards : {8, 12, 16}) {
        // The draw is random, so it is repeated 500 times for each of the three board sizes the
        // game uses.
        for (int draw = 0; draw < 500; ++draw) {
            auto [first, second] = game::TwoShapesRules::DrawTargets(cards);
            ASSERT_NE(first, second);
            ASSERT_TRUE(first >= 0 && first < cards && second >= 0 && second < cards);
        }
    }
}

TEST_F(G1_2ShapesTest, EveryBoardShowsBothTargetsOnceAsSilhouettesFromDifficultyTwo) {
    struct Case {
        int dificultad, cards;
        bool targetInk, boardInk;
    };
    // Pictures in pure black are the silhouettes: none at difficulty 1, the targets at 2, and the
    // board cards as well at 3.
    for (Case c : {Case{1, 8, false, false}, Case{2, 12, true, false}, Case{3, 16, true, true}}) {
        SCOPED_TRACE(c.dificultad);
        gametest::ResetGameState();
        StartGame(c.dificultad);
        ASSERT_EQ(static_cast<int>(shapes->listaCartas.size()), c.cards);
        // Two different targets and exactly two matching cards.
        EXPECT_EQ(Cards(true).size(), 2u);
        const engine::Color ink{0, 0, 0, 1};
        auto* target = shapes->cartaShapes->GetChild(0)->GetComponent<engine::Image>();
        EXPECT_EQ(target->color() == ink, c.targetInk);
        EXPECT_EQ(shapes->PictureOf(0)->color() == ink, c.boardInk);
    }
}

TEST_F(G1_2ShapesTest, OneFindThenATimeOutGivesNothingAndPracticeLeavesItUnsolved) {
    GameHelper::PRACTICE = true;
    StartGame(1);
    ASSERT_TRUE(world.Tap(Card(Cards(true)[0])));
    EXPECT_EQ(shapes->ACIERTOS, 1);
    EXPECT_FALSE(shapes->STOP_GAME) << "the second find is still to come";
    // Nothing more is pressed, so the clock alone has to end the board.
    ASSERT_TRUE(world.StepUntil([&] { return shapes->STOP_GAME; }, 16, kDt));
    EXPECT_TRUE(shapes->loadingLayer->activeSelf());
    EXPECT_EQ(game::TestGame::SCORE, 0);
    // The first slot belongs to the first repetition. One find of two leaves it at 0, as a board
    // without any find would.
    EXPECT_EQ(GameHelper::PRACTICE_GAMES_RESULT[0], 0);
    // The repetition count and the stop flag are checked together, so the find counter is read on
    // a board that is open for play.
    ASSERT_TRUE(world.StepUntil([&] { return shapes->ACTUAL_REPETITION == 2 && !shapes->STOP_GAME; }, 3, kDt));
    EXPECT_EQ(shapes->ACIERTOS, 0) << "the next board starts with no find";
}

TEST_F(G1_2ShapesTest, AWrongPressBetweenTheFindsCostsTenSecondsAndKeepsTheFirst) {
    StartGame(2);
    const std::vector<int> targets = Cards(true);
    ASSERT_TRUE(world.Tap(Card(targets[0])));
    // Read after the first find, so the difference below is the cost of the wrong press alone.
    const float before = shapes->timeLeft;
    const int wrong = Cards(false)[0];
    ASSERT_TRUE(world.Tap(Card(wrong)));
    EXPECT_FLOAT_EQ(shapes->timeLeft, before - 10);
    EXPECT_FALSE(Card(wrong)->GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(game::TestGame::SCORE, 0);
    ASSERT_TRUE(world.Tap(Card(targets[1])));
    EXPECT_TRUE(shapes->STOP_GAME);
    // Points once, from the bar at the second find.
    EXPECT_NEAR(game::TestGame::SCORE, shapes->progress_bar->fillAmount() + 0.5f, 1e-4);
}

TEST_F(G1_2ShapesTest, TwoWrongPressesAfterAFindTimeOutAtTheNextFrame) {
    StartGame(1);
    ASSERT_TRUE(world.Tap(Card(Cards(true)[0])));
    ASSERT_TRUE(world.Tap(Card(Cards(false)[0])));
    ASSERT_TRUE(world.Tap(Card(Cards(false)[1])));
    // Two presses at ten seconds each cost more than this board's whole time. The clock is below
    // zero at once, but the game stops in the frame that follows, as the next checks show.
    EXPECT_LT(shapes->timeLeft, 0);
    EXPECT_FALSE(shapes->STOP_GAME);
    world.Step(1, kDt);
    EXPECT_TRUE(shapes->STOP_GAME);
    EXPECT_TRUE(shapes->loadingLayer->activeSelf());
    EXPECT_EQ(game::TestGame::SCORE, 0);
}

TEST_F(G1_2ShapesTest, AWrongPressInSurvivalEndsTheRunEvenAfterAFind) {
    GameHelper::SURVIVOR = true;
    StartGame(1);
    ASSERT_TRUE(world.Tap(Card(Cards(true)[0])));
    ASSERT_TRUE(world.Tap(Card(Cards(false)[0])));
    // No frame is run after the press: in survival the wrong press itself stops the game, and the
    // earlier find earns nothing.
    EXPECT_TRUE(shapes->STOP_GAME);
    EXPECT_EQ(modes.Called(), "SurvivalGame.FinishGame");
    EXPECT_EQ(game::SurvivalGame::SCORE, 0);
}

TEST_F(G1_2ShapesTest, AtDifficultyThreeThePicturesTurnWhilePlayingAndStandStillWhenStopped) {
    StartGame(3);
    // Cards with even and odd places turn in opposite directions, so one of each is followed.
    const float even = shapes->PictureOf(0)->transform()->localRotation;
    const float odd = shapes->PictureOf(1)->transform()->localRotation;
    world.Step(8, kDt);  // one second
    // Gives the signed turn between two angles by the shorter way, so passing 360 does no harm:
    // from 355 to 5 is 190 after the remainder and 10 after taking off 180, and from 5 to 355 is
    // -10.
    auto turned = [](float from, float to) { return std::fmod(to - from + 540.0f, 360.0f) - 180.0f; };
    EXPECT_NEAR(turned(even, shapes->PictureOf(0)->transform()->localRotation), 10, 0.01);
    EXPECT_NEAR(turned(odd, shapes->PictureOf(1)->transform()->localRotation), -10, 0.01);

    // The flag is set by hand, since turning depends on it and not on how the board came to stop.
    // The angle is read after that and must be the same eight frames later.
    shapes->STOP_GAME = true;
    const float held = shapes->PictureOf(0)->transform()->localRotation;
    world.Step(8, kDt);
    EXPECT_FLOAT_EQ(shapes->PictureOf(0)->transform()->localRotation, held);
}

}  // namespace
