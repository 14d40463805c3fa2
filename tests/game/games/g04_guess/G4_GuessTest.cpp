// The picture-reveal game: its uncovering pace as a rule, and the game on its real
// template played through taps on its options.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/games/g04_guess/G4_Guess.h"
#include "game/games/g04_guess/G4_GuessTemplate.h"
#include "game/games/g04_guess/RevealPace.h"
#include "game/modes/SurvivalGame.h"
#include "game/modes/TestGame.h"
#include "game/support/GameState.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using game::G4_Guess;
using game::GameHelper;
using game::RevealPace;

// FallTimes gives the moment each tile falls, counted from the start. Tiles 0 to 10 fall at 2, 4,
// up to 22 s; from tile 11 the gap is one second, so 23, 24 and 25 s bring the total to 11 + 3 =
// 14.
TEST(RevealPace, AtTheHardestLevelTwoSecondsATileThenOneAndFourteenTilesFallIn25Seconds) {
    const std::vector<float> times = RevealPace::ForDifficulty(3).FallTimes(36);
    for (int k = 0; k <= 10; ++k) EXPECT_FLOAT_EQ(times[k], 2.0f * (k + 1)) << k;
    for (int k = 11; k <= 20; ++k) EXPECT_FLOAT_EQ(times[k], 22.0f + (k - 10)) << k;
    int fallen = 0;
    // The comparison adds 1 for each tile that has fallen by 25 s, the last one exactly on the
    // limit.
    for (float t : times) fallen += t <= 25;
    EXPECT_EQ(fallen, 14);
}

// Three stages: 0.3 s a tile for eleven tiles, 0.1 s for ten, then 0.05 s. A tolerance is used
// because these steps have no exact binary form and their errors add up.
TEST(RevealPace, AtEasyElevenTilesFallWithin3Point3SecondsAndTheNextTenWithinOneMore) {
    const std::vector<float> times = RevealPace::ForDifficulty(1).FallTimes(36);
    EXPECT_NEAR(times[10], 3.3f, 1e-4);
    EXPECT_NEAR(times[20] - times[10], 1.0f, 1e-4);
    EXPECT_NEAR(times[21] - times[20], 0.05f, 1e-4);
}

TEST(RevealPace, OnceTheGameHasStoppedEveryTileFallsAtTheNextFrame) {
    const RevealPace pace = RevealPace::ForDifficulty(3);
    // The indices touch all three stages of the pace, since the stop must override whichever delay
    // applies to a tile.
    for (int i : {0, 5, 15, 30}) EXPECT_EQ(pace.StepFor(i, 2, true), 0) << i;
}

// Twenty frames a second, but 0.05 is not exact in binary, so the tests step a little past a
// boundary instead of right onto it.
constexpr float kDt = 0.05f;

// StartGame fills guess and leaves a fully covered picture; Option and Card read the dealt options
// and need it to have run.
class G4_GuessTest : public gametest::GameTest {
protected:
    void StartGame(int dificultad) {
        GameHelper::DIFICULTAD = dificultad;
        world.NewScene("G4", [](engine::Scene&) { game::BuildG4_GuessTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        guess = world.scene().FindObjectOfType<G4_Guess>();
        ASSERT_NE(guess, nullptr);
        // The hidden picture's name is empty until a round is set up. Stopping there leaves no
        // time for a tile to fall, so all 36 are still in place below.
        ASSERT_TRUE(world.StepUntil([&] { return !guess->HiddenPicture().empty(); }, 1, kDt));
        ASSERT_EQ(guess->ACTUAL_REPETITION, 1);
        ASSERT_EQ(guess->CoveringTiles(), 36);
    }
    // First option whose being right equals the argument, or -1 if there is none.
    int Option(bool right) {
        for (int k = 0; k < 6; ++k) {
            if ((guess->OptionPicture(k) == guess->HiddenPicture()) == right) return k;
        }
        return -1;
    }
    // The option's picture sits two levels below the card, and the card is what carries the
    // Button, so taps go to the card.
    engine::GameObject* Card(int k) { return guess->arrayOptions[k]->gameObject()->parent()->parent(); }

    testsupport::World world;
    gametest::ModeStandIns modes;
    G4_Guess* guess = nullptr;
};

TEST_F(G4_GuessTest, TilesFallAtTheDifficultysPaceWhilePlaying) {
    StartGame(3);
    // Tiles fall at 2, 4 and 6 s; the extra 0.02 s gets past the third fall and stays far from the
    // fourth at 8 s.
    world.StepSeconds(6.02f, kDt);
    EXPECT_EQ(guess->CoveringTiles(), 33) << "three tiles after six seconds at two seconds each";
    EXPECT_FALSE(guess->STOP_GAME);
}

TEST_F(G4_GuessTest, TheSameWrongOptionCanBePressedAgainAndCostsTenSecondsEachTime) {
    StartGame(2);
    const int wrong = Option(false);
    const float start = guess->timeLeft;
    ASSERT_TRUE(world.Tap(Card(wrong)));
    ASSERT_TRUE(world.Tap(Card(wrong)));
    // Exact equality over both taps also shows that tapping itself uses up no round time.
    EXPECT_FLOAT_EQ(guess->timeLeft, start - 20);
    EXPECT_TRUE(Card(wrong)->GetComponent<engine::Button>()->interactable());
    EXPECT_FALSE(guess->STOP_GAME);
}

TEST_F(G4_GuessTest, AfterTheAnswerTheTilesFallOnePerFrameThenAllAtOnceAndTheNextPictureComesCovered) {
    StartGame(3);
    ASSERT_TRUE(world.Tap(Card(Option(true))));
    EXPECT_TRUE(guess->STOP_GAME);
    EXPECT_GT(game::TestGame::SCORE, 1.4f) << "answered at once";
    // The tile waiting out its two seconds falls first; then one per frame.
    world.StepSeconds(2.0f, kDt);
    // Compared with a later count instead of a fixed number, as the first tile's remaining wait
    // decides when the one-per-frame falling began.
    const int covering = guess->CoveringTiles();
    world.Step(3, kDt);
    EXPECT_EQ(guess->CoveringTiles(), covering - 3);
    // 2.75 s after the answer whatever still covers falls at once.
    world.StepSeconds(0.45f, kDt);
    // So far 2.0 + 0.15 + 0.45 = 2.6 s have passed, short of the 2.75 s mark, so tiles must
    // remain. The next 0.2 s crosses it.
    ASSERT_GT(guess->CoveringTiles(), 0);
    world.StepSeconds(0.2f, kDt);
    EXPECT_EQ(guess->CoveringTiles(), 0);
    // At about 2.8 s the picture is bare but the round has not changed, so the player sees it
    // whole for a while.
    EXPECT_EQ(guess->ACTUAL_REPETITION, 1);
    // 3.75 s after the answer the next picture is set up, covered again.
    ASSERT_TRUE(world.StepUntil([&] { return guess->ACTUAL_REPETITION == 2; }, 2.0f, kDt));
    EXPECT_FALSE(guess->STOP_GAME);
    // The wait ends on the frame that sets up the round, before a tile of the new picture is due.
    EXPECT_EQ(guess->CoveringTiles(), 36);
    EXPECT_FALSE(guess->loadingLayer->activeSelf());
}

TEST_F(G4_GuessTest, AWrongOptionInSurvivalEndsTheRun) {
    GameHelper::SURVIVOR = true;
    StartGame(1);
    ASSERT_TRUE(world.Tap(Card(Option(false))));
    EXPECT_TRUE(guess->STOP_GAME);
    EXPECT_EQ(modes.Called(), "SurvivalGame.FinishGame");
}

TEST_F(G4_GuessTest, ThreeWrongAnswersLateInTheRoundEndItAtTheNextFrame) {
    StartGame(1);
    const int wrong = Option(false);
    ASSERT_TRUE(world.Tap(Card(wrong)));
    ASSERT_TRUE(world.Tap(Card(wrong)));
    ASSERT_TRUE(world.Tap(Card(wrong)));
    // Three penalties take 30 s, more than the round has left, and the time is allowed to go
    // negative until the next frame ends the round.
    EXPECT_LT(guess->timeLeft, 0);
    world.Step(1, kDt);
    EXPECT_TRUE(guess->STOP_GAME);
    EXPECT_TRUE(guess->loadingLayer->activeSelf());
    EXPECT_EQ(game::TestGame::SCORE, 0);
}

}  // namespace
