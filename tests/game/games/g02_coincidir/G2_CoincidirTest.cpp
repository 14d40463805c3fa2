// The matching game on its real template, played through taps on its two zones.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/games/g02_coincidir/G2_Coincidir.h"
#include "game/games/g02_coincidir/G2_CoincidirTemplate.h"
#include "game/modes/SurvivalGame.h"
#include "game/modes/TestGame.h"
#include "game/support/GameState.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using game::G2_Coincidir;
using game::GameHelper;

// An eighth of a second has an exact binary form, so repeated frames add up without rounding
// drift.
constexpr float kDt = 0.125f;

// Owns one world per test. A test sets PRACTICE or SURVIVOR first, then calls StartGame, which
// fills match; the other helpers dereference match and so must come after it.
class G2_CoincidirTest : public gametest::GameTest {
protected:
    // Returns void because the ASSERT_ macros do not compile in a function that returns a value;
    // the game is handed over through match instead. The difficulty is set before the scene is
    // built.
    void StartGame(int dificultad) {
        GameHelper::DIFICULTAD = dificultad;
        world.NewScene("G2", [](engine::Scene&) { game::BuildG2_CoincidirTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        match = world.scene().FindObjectOfType<G2_Coincidir>();
        ASSERT_NE(match, nullptr);
        // TEXTURE_NAME stays empty until a board is dealt, so this waits for the first one before
        // any card is looked up.
        ASSERT_TRUE(world.StepUntil([&] { return !match->TEXTURE_NAME.empty(); }, 1, kDt));
        world.Step(1, kDt);
        ASSERT_EQ(match->ACTUAL_REPETITION, 1);
    }
    // The counter alone is not enough: a right answer leaves STOP_GAME set, and both conditions
    // together mean that the new board is in play.
    void NextBoard(int repetition) {
        ASSERT_TRUE(world.StepUntil([&] { return match->ACTUAL_REPETITION == repetition && !match->STOP_GAME; }, 3, kDt));
        world.Step(1, kDt);
    }
    // The cards of zone A that do not show the common picture.
    std::vector<int> WrongInA() {
        std::vector<int> out;
        for (int k = 0; k < match->NUM_ELEMENTOS; ++k) {
            if (match->CardPicture(match->zonaA, k) != match->TEXTURE_NAME) out.push_back(k);
        }
        return out;
    }

    testsupport::World world;
    gametest::ModeStandIns modes;
    G2_Coincidir* match = nullptr;
};

TEST_F(G2_CoincidirTest, EitherCopyOfTheCommonPictureScores) {
    GameHelper::PRACTICE = true;
    StartGame(1);
    // The pair holds the card's index in zone A, then its index in zone B. The binding is a copy,
    // so it describes the first board only.
    auto [a, p] = match->commonCards;
    EXPECT_EQ(match->CardPicture(match->zonaA, a), match->TEXTURE_NAME);
    EXPECT_EQ(match->CardPicture(match->zonaB, p), match->TEXTURE_NAME);
    ASSERT_TRUE(world.Tap(match->CardOf(match->zonaA, a)));
    EXPECT_TRUE(match->STOP_GAME);
    // Marks are stored from index 0 while repetitions count from 1, so board 1 writes slot 0 and
    // board 2 slot 1.
    EXPECT_EQ(GameHelper::PRACTICE_GAMES_RESULT[0], 1);

    NextBoard(2);
    // Read again from match, because the second board has its own pair of positions.
    ASSERT_TRUE(world.Tap(match->CardOf(match->zonaB, match->commonCards.second)));
    EXPECT_TRUE(match->STOP_GAME);
    EXPECT_EQ(GameHelper::PRACTICE_GAMES_RESULT[1], 1);
}

TEST_F(G2_CoincidirTest, TheHardestZonesShowTwentyThreeDifferentPicturesOneOfThemTwice) {
    StartGame(3);
    std::multiset<std::string> shown;
    for (auto* zona : {match->zonaA, match->zonaB}) {
        for (int k = 0; k < 12; ++k) shown.insert(match->CardPicture(zona, k));
    }
    // Two zones of 12 make 24 cards; the set folds the one repeated picture, leaving 23. The
    // multiset keeps both copies for the count of 2 below.
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 23u);
    EXPECT_EQ(shown.count(match->TEXTURE_NAME), 2u);
}

TEST_F(G2_CoincidirTest, ThreeWrongCardsAtNormalTimeOutAtTheNextFrame) {
    StartGame(2);
    const std::vector<int> wrong = WrongInA();
    const float start = match->timeLeft;
    ASSERT_TRUE(world.Tap(match->CardOf(match->zonaA, wrong[0])));
    EXPECT_FLOAT_EQ(match->timeLeft, start - 10);
    // A wrong card cannot be pressed twice, which is why the following taps use other cards.
    EXPECT_FALSE(match->CardOf(match->zonaA, wrong[0])->GetComponent<engine::Button>()->interactable());
    ASSERT_TRUE(world.Tap(match->CardOf(match->zonaA, wrong[1])));
    ASSERT_TRUE(world.Tap(match->CardOf(match->zonaA, wrong[2])));
    EXPECT_LT(match->timeLeft, 0);
    // A tap only subtracts time, even below zero. Running out is noticed by the game's own frame,
    // so the round is still open here and closes after the single step below.
    EXPECT_FALSE(match->STOP_GAME);
    world.Step(1, kDt);
    EXPECT_TRUE(match->STOP_GAME);
    EXPECT_TRUE(match->loadingLayer->activeSelf());
    EXPECT_EQ(game::TestGame::SCORE, 0);
}

TEST_F(G2_CoincidirTest, AWrongCardIsTintedRedUntilTheNextBoardAndCostsFiveSecondsAtEasy) {
    StartGame(1);
    const int wrong = WrongInA()[0];
    const float start = match->timeLeft;
    ASSERT_TRUE(world.Tap(match->CardOf(match->zonaA, wrong)));
    EXPECT_FLOAT_EQ(match->timeLeft, start - 5);
    const engine::Color red{1, 0, 0, 100.0f / 255.0f};
    EXPECT_EQ(match->PictureOf(match->zonaA, wrong)->color(), red);
    // The wrong card did not close the board, so it can still be answered, and it carries its red
    // tint into the change of board.
    ASSERT_TRUE(world.Tap(match->CardOf(match->zonaA, match->commonCards.first)));
    // A right answer changes no colour.
    EXPECT_EQ(match->PictureOf(match->zonaA, match->commonCards.first)->color(), engine::Color::White());

    NextBoard(2);
    // Goes over the whole zone and not just the old wrong card, so a tint or a disabled button
    // left on any position shows up.
    for (int k = 0; k < match->NUM_ELEMENTOS; ++k) {
        EXPECT_EQ(match->PictureOf(match->zonaA, k)->color(), engine::Color::White()) << k;
        EXPECT_TRUE(match->CardOf(match->zonaA, k)->GetComponent<engine::Button>()->interactable()) << k;
    }
}

TEST_F(G2_CoincidirTest, AWrongCardInSurvivalEndsTheRun) {
    GameHelper::SURVIVOR = true;
    StartGame(2);
    ASSERT_TRUE(world.Tap(match->CardOf(match->zonaA, WrongInA()[0])));
    EXPECT_TRUE(match->STOP_GAME);
    EXPECT_EQ(modes.Called(), "SurvivalGame.FinishGame");
}

}  // namespace
