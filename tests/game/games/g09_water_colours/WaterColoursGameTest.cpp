// The water-colour game on its real template: three picks to an answer, the 30-s penalty
// that loses the sample, and time-outs that never end a survival run.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/AnswerFeedback.h"
#include "game/core/GameHelper.h"
#include "game/games/g09_water_colours/WaterColoursGame.h"
#include "game/games/g09_water_colours/WaterColoursTemplate.h"
#include "game/games/g09_water_colours/TubePictures.h"
#include "game/modes/IqTestMode.h"
#include "game/support/GameTest.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using game::WaterColoursGame;
using game::GameHelper;

// Plays the water-colour game by tapping tubes on its built template. Settings in GameHelper come
// first, then StartGame leaves the first sample running. Tests name tubes by their place in the
// deal, where 0 to 2 are the solution and later ones are distractors, so they can choose a right
// or wrong triple without looking at colours.
constexpr float kDt = 0.05f;

class WaterColoursGameTest : public gametest::GameTest {
protected:
    // The tube pictures are registered before the template is built. Two frames are then enough
    // for the first sample to be up and taking taps, which the last two checks make sure of.
    void StartGame() {
        game::RegisterTubePictures();
        world.NewScene("G9", [](engine::Scene&) { game::BuildWaterColoursTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        tubes = world.scene().FindObjectOfType<WaterColoursGame>();
        ASSERT_NE(tubes, nullptr);
        world.Step(2, kDt);
        ASSERT_EQ(tubes->currentRepetition, 1);
        ASSERT_FALSE(tubes->stopped);
    }
    // Goes through tubeOrder, because a tube's place in the deal is not its index in `cards`.
    engine::GameObject* Tube(int order) { return tubes->cards[tubes->tubeOrder[order]]; }
    bool Enabled(engine::GameObject* tube) { return tube->GetComponent<engine::Button>()->interactable(); }

    testsupport::World world;
    gametest::ModeStandIns modes;
    WaterColoursGame* tubes = nullptr;
};

TEST_F(WaterColoursGameTest, TwoPicksOnlyMarkTheTubesAndTheThirdRightOneScores) {
    GameHelper::difficulty = 1;
    StartGame();
    EXPECT_EQ(tubes->cards.size(), 6u);
    EXPECT_EQ(tubes->timeLimit, 30);
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(world.Tap(Tube(k)));
        EXPECT_FALSE(Enabled(Tube(k)));
        EXPECT_EQ(Tube(k)->GetComponent<engine::Image>()->color(), tubes->pickedColour);
        EXPECT_TRUE(Tube(k)->Find("selectedMark")->activeSelf());
        EXPECT_FALSE(tubes->stopped);
    }
    // The tube is already disabled, so the tap's result is not asserted. If it counted, the same
    // tube could serve as the third pick and set off the check.
    world.Tap(Tube(0));
    EXPECT_EQ(tubes->pickCount, 2) << "a picked tube takes no second pick";
    EXPECT_EQ(game::IqTestMode::score, 0);

    ASSERT_TRUE(world.Tap(Tube(2)));
    EXPECT_TRUE(tubes->stopped);
    EXPECT_GE(game::IqTestMode::score, 1.4f);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(game::AnswerFeedback::ShownOn(Tube(k)), game::AnswerFeedback::Kind::Right) << k;
}

TEST_F(WaterColoursGameTest, AWrongTripleLosesTheSampleAtTheNextFrameWithAnyTimeLeft) {
    for (int difficulty : {1, 3}) {
        SCOPED_TRACE(difficulty);
        GameHelper::difficulty = difficulty;
        StartGame();
        ASSERT_TRUE(world.Tap(Tube(0)));
        ASSERT_TRUE(world.Tap(Tube(1)));
        ASSERT_TRUE(world.Tap(Tube(3)));
        // At difficulty 1 the limit is 30 s, so a penalty of 30 leaves nothing however early the
        // wrong triple comes.
        EXPECT_LE(tubes->timeLeft, 0);
        EXPECT_FALSE(Enabled(Tube(3))) << "the picked tubes stay disabled and marked";
        EXPECT_EQ(game::AnswerFeedback::ShownOn(Tube(3)), game::AnswerFeedback::Kind::Wrong);
        // The tap only takes the time away; it is the next frame that finds it used up and stops
        // the sample.
        world.Step(1, kDt);
        EXPECT_TRUE(tubes->stopped);
        EXPECT_FALSE(tubes->loadingLayer->activeSelf()) << "the wrong tubes are held first";
        // The loading layer must stay hidden for the hold time, or the player would not see which
        // tubes were wrong.
        world.StepSeconds(game::AnswerFeedback::kHold, kDt);
        EXPECT_TRUE(tubes->loadingLayer->activeSelf());
        ASSERT_TRUE(world.StepUntil([&] { return tubes->currentRepetition == 2 && !tubes->stopped; }, 3, kDt));
        EXPECT_EQ(game::IqTestMode::score, 0);
        EXPECT_TRUE(Enabled(Tube(3))) << "the next sample starts with every tube free";
    }
}

// Tells the two ways of losing a sample apart: running out of time brings the next one, while a
// wrong triple ends the run.
TEST_F(WaterColoursGameTest, InSurvivalATimeOutGoesOnButAWrongTripleEndsTheRun) {
    GameHelper::survival = true;
    StartGame();
    // Nothing is tapped, so only the clock running out can bring the second sample.
    ASSERT_TRUE(world.StepUntil([&] { return tubes->currentRepetition == 2 && !tubes->stopped; }, 25, kDt));
    EXPECT_EQ(modes.Called(), "") << "a time-out is no failure here";

    // One right tube among the three does not help: 3 and 4 are distractors, and the third pick
    // has the whole triple judged.
    for (int k : {0, 3, 4}) ASSERT_TRUE(world.Tap(Tube(k)));
    EXPECT_EQ(modes.Called(), "SurvivalMode.FinishGame");
}

}  // namespace
