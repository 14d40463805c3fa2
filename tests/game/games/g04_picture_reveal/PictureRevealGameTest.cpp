// The picture-reveal game: its uncovering pace as a rule, and the game on its real
// template played through taps on its options.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/AnswerFeedback.h"
#include "game/core/GameHelper.h"
#include "game/games/g04_picture_reveal/PictureRevealGame.h"
#include "game/games/g04_picture_reveal/PictureRevealTemplate.h"
#include "game/games/g04_picture_reveal/RevealPace.h"
#include "game/modes/SurvivalMode.h"
#include "game/modes/IqTestMode.h"
#include "game/support/GameTest.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using game::PictureRevealGame;
using game::GameHelper;
using game::RevealPace;

// Tiles 0 to 10 fall at 2, 4, up to 22 seconds, and tiles 11 to 20 at 23, 24, up to 32. By 25
// seconds that is the first eleven plus those at 23, 24 and 25, which makes 14. The last of these
// lands exactly on the limit, so the count needs `<=`.
TEST(RevealPace, AtTheHardestLevelTwoSecondsATileThenOneAndFourteenTilesFallIn25Seconds) {
    const std::vector<float> times = RevealPace::ForDifficulty(3).FallTimes(36);
    for (int k = 0; k <= 10; ++k) EXPECT_FLOAT_EQ(times[k], 2.0f * (k + 1)) << k;
    for (int k = 11; k <= 20; ++k) EXPECT_FLOAT_EQ(times[k], 22.0f + (k - 10)) << k;
    int fallen = 0;
    for (float t : times) fallen += t <= 25;
    EXPECT_EQ(fallen, 14);
}

// Eleven tiles in 3.3 seconds average 0.3 each, the next ten average 0.1, and from tile 21 on the
// gap is 0.05. The differences are checked within a tolerance because the times are sums of
// rounded floats.
TEST(RevealPace, AtEasyElevenTilesFallWithin3Point3SecondsAndTheNextTenWithinOneMore) {
    const std::vector<float> times = RevealPace::ForDifficulty(1).FallTimes(36);
    EXPECT_NEAR(times[10], 3.3f, 1e-4);
    EXPECT_NEAR(times[20] - times[10], 1.0f, 1e-4);
    EXPECT_NEAR(times[21] - times[20], 0.05f, 1e-4);
}

TEST(RevealPace, OnceTheGameHasStoppedEveryTileFallsAtTheNextFrame) {
    const RevealPace pace = RevealPace::ForDifficulty(3);
    // The indices come from all three stretches of the pace: 0 and 5 from the first, 15 from the
    // second and 30 from the last. A stop must bring the wait to 0 in each of them.
    for (int i : {0, 5, 15, 30}) EXPECT_EQ(pace.StepFor(i, 2, true), 0) << i;
}

// Twenty frames a second, fine enough to tell tiles apart that fall one per frame.
constexpr float kDt = 0.05f;

class PictureRevealGameTest : public gametest::GameTest {
protected:
    // Sets the difficulty before the scene is built and steps until a hidden picture is chosen.
    // The check for 36 tiles makes sure that no tile has fallen yet, since the tests count down
    // from a full cover.
    void StartGame(int difficulty) {
        GameHelper::difficulty = difficulty;
        world.NewScene("G4", [](engine::Scene&) { game::BuildPictureRevealTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        guess = world.scene().FindObjectOfType<PictureRevealGame>();
        ASSERT_NE(guess, nullptr);
        ASSERT_TRUE(world.StepUntil([&] { return !guess->HiddenPicture().empty(); }, 1, kDt));
        ASSERT_EQ(guess->currentRepetition, 1);
        ASSERT_EQ(guess->CoveringTiles(), 36);
    }
    // Returns the first option that shows the hidden picture, or with false the first that
    // doesn't. The result indexes the options directly, so -1 must not occur: the six options need
    // to hold both kinds.
    int Option(bool right) {
        for (int k = 0; k < 6; ++k) {
            if ((guess->OptionPicture(k) == guess->HiddenPicture()) == right) return k;
        }
        return -1;
    }
    // The picture sits two levels below the object that takes the tap, hence the two steps up.
    engine::GameObject* Card(int k) { return guess->optionImages[k]->gameObject()->parent()->parent(); }

    testsupport::World world;
    gametest::ModeStandIns modes;
    PictureRevealGame* guess = nullptr;
};

TEST_F(PictureRevealGameTest, TilesFallAtTheDifficultyPaceWhilePlaying) {
    StartGame(3);
    // Tiles fall at 2, 4 and 6 seconds. The extra 0.02 makes sure that the third has gone, and the
    // fourth is not due until 8, so 36 - 3 = 33 remain.
    world.StepSeconds(6.02f, kDt);
    EXPECT_EQ(guess->CoveringTiles(), 33) << "three tiles after six seconds at two seconds each";
    EXPECT_FALSE(guess->stopped);
}

TEST_F(PictureRevealGameTest, TheSameWrongOptionCanBePressedAgainAndCostsTenSecondsEachTime) {
    StartGame(2);
    const int wrong = Option(false);
    const float start = guess->timeLeft;
    ASSERT_TRUE(world.Tap(Card(wrong)));
    ASSERT_TRUE(world.Tap(Card(wrong)));
    // Unlike a card that is disabled by a wrong press, the option stays active, and the second
    // press costs as much as the first.
    EXPECT_FLOAT_EQ(guess->timeLeft, start - 20);
    EXPECT_TRUE(Card(wrong)->GetComponent<engine::Button>()->interactable());
    EXPECT_FALSE(guess->stopped);
}

TEST_F(PictureRevealGameTest, AfterTheAnswerTheTilesFallOnePerFrameThenAllAtOnceAndTheNextPictureComesCovered) {
    StartGame(3);
    ASSERT_TRUE(world.Tap(Card(Option(true))));
    EXPECT_TRUE(guess->stopped);
    EXPECT_GT(game::IqTestMode::score, 1.4f) << "answered at once";
    // The tile waiting out its two seconds falls first; then one per frame.
    world.StepSeconds(2.0f, kDt);
    const int covering = guess->CoveringTiles();
    // Once the game has stopped no tile waits any longer, so three frames must remove exactly
    // three.
    world.Step(3, kDt);
    EXPECT_EQ(guess->CoveringTiles(), covering - 3);
    // 3 s after the answer (2.5 s after the cover, which waits out the answer's feedback)
    // whatever still covers falls at once.
    world.StepSeconds(0.7f, kDt);
    // About 2.85 seconds have passed since the answer. Some tiles must still be there, or finding
    // none after the next step would not show that the rest fell together.
    ASSERT_GT(guess->CoveringTiles(), 0);
    // Moves the time from about 2.85 to 3.05 seconds, across the 3-second mark. That is only four
    // frames, too few for single tiles to clear the cover.
    world.StepSeconds(0.2f, kDt);
    EXPECT_EQ(guess->CoveringTiles(), 0);
    // The round number shows that the bare picture is still the one just answered and that the
    // next has not been set up.
    EXPECT_EQ(guess->currentRepetition, 1);
    // 4 s after the answer the next picture is set up, covered again.
    ASSERT_TRUE(world.StepUntil([&] { return guess->currentRepetition == 2; }, 2.0f, kDt));
    EXPECT_FALSE(guess->stopped);
    EXPECT_EQ(guess->CoveringTiles(), 36);
    EXPECT_FALSE(guess->loadingLayer->activeSelf());
}

TEST_F(PictureRevealGameTest, AWrongOptionInSurvivalEndsTheRun) {
    GameHelper::survival = true;
    StartGame(1);
    // The flag is set before the start, and one wrong option then ends the run in the press
    // itself, without a further frame.
    ASSERT_TRUE(world.Tap(Card(Option(false))));
    EXPECT_TRUE(guess->stopped);
    EXPECT_EQ(modes.Called(), "SurvivalMode.FinishGame");
}

TEST_F(PictureRevealGameTest, ThreeWrongAnswersLateInTheRoundEndItAtTheNextFrame) {
    StartGame(1);
    const int wrong = Option(false);
    ASSERT_TRUE(world.Tap(Card(wrong)));
    ASSERT_TRUE(world.Tap(Card(wrong)));
    // The same option serves for all three presses because it is never disabled. Together they
    // push the clock below zero, and the frame after that ends the round.
    ASSERT_TRUE(world.Tap(Card(wrong)));
    EXPECT_LT(guess->timeLeft, 0);
    world.Step(1, kDt);
    EXPECT_TRUE(guess->stopped);
    EXPECT_FALSE(guess->loadingLayer->activeSelf()) << "the wrong answer is held first";
    // The loading layer may appear only when the hold on the wrong answer is over, so this wait
    // separates the two checks of it.
    world.StepSeconds(game::AnswerFeedback::kHold, kDt);
    EXPECT_TRUE(guess->loadingLayer->activeSelf());
    EXPECT_EQ(game::IqTestMode::score, 0);
}

}  // namespace
