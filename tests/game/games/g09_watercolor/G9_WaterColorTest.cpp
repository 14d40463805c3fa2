// The water-colour game on its real template: three picks to an answer, the 30-s penalty
// that loses the sample, and time-outs that never end a survival run.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/games/g09_watercolor/G9_WaterColor.h"
#include "game/games/g09_watercolor/G9_WaterColorTemplate.h"
#include "game/games/g09_watercolor/TubePictures.h"
#include "game/modes/TestGame.h"
#include "game/support/GameState.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using game::G9_WaterColor;
using game::GameHelper;

constexpr float kDt = 0.05f;

class G9_WaterColorTest : public gametest::GameTest {
protected:
    // Tube pictures are registered before the template is built, and difficulty or survival mode
    // has to be chosen before the call. Two frames then bring the first sample into play.
    void StartGame() {
        game::RegisterTubePictures();
        world.NewScene("G9", [](engine::Scene&) { game::BuildG9_WaterColorTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        tubes = world.scene().FindObjectOfType<G9_WaterColor>();
        ASSERT_NE(tubes, nullptr);
        world.Step(2, kDt);
        ASSERT_EQ(tubes->ACTUAL_REPETITION, 1);
        ASSERT_FALSE(tubes->STOP_GAME);
    }
    // Takes a place in tubeOrder and not a slot on the board. Places 0 to 2 are the three right
    // tubes and those from 3 on are distractors, so the tests can choose an answer without reading
    // the colours.
    engine::GameObject* Tube(int order) { return tubes->listaCartas[tubes->tubeOrder[order]]; }
    bool Enabled(engine::GameObject* tube) { return tube->GetComponent<engine::Button>()->interactable(); }

    testsupport::World world;
    gametest::ModeStandIns modes;
    G9_WaterColor* tubes = nullptr;
};

TEST_F(G9_WaterColorTest, TwoPicksOnlyMarkTheTubesAndTheThirdRightOneScores) {
    GameHelper::DIFICULTAD = 1;
    StartGame();
    EXPECT_EQ(tubes->listaCartas.size(), 6u);
    EXPECT_EQ(tubes->TIME_PROGRESS_BAR, 30);
    for (int k = 0; k < 2; ++k) {
        ASSERT_TRUE(world.Tap(Tube(k)));
        EXPECT_FALSE(Enabled(Tube(k)));
        EXPECT_EQ(Tube(k)->GetComponent<engine::Image>()->color(), tubes->selectedColor);
        EXPECT_TRUE(Tube(k)->Find("selectedMark")->activeSelf());
        EXPECT_FALSE(tubes->STOP_GAME);
    }
    // Two tubes are marked by now, so if this repeated tap counted it would be the third pick and
    // trigger the answer check. The count staying at 2 shows it was dropped.
    world.Tap(Tube(0));
    EXPECT_EQ(tubes->NUM_SELECTED, 2) << "a picked tube takes no second pick";
    EXPECT_EQ(game::TestGame::SCORE, 0);

    ASSERT_TRUE(world.Tap(Tube(2)));
    EXPECT_TRUE(tubes->STOP_GAME);
    EXPECT_GE(game::TestGame::SCORE, 1.4f);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Tube(k)->GetComponent<engine::Image>()->color(), GameHelper::colorAcierto);
        // The result colour has to reach the tube's own image and the vessel drawn inside it, two
        // separate images.
        EXPECT_EQ(Tube(k)->Find("proveta/recipient")->GetComponent<engine::Image>()->color(), GameHelper::colorAcierto);
    }
}

TEST_F(G9_WaterColorTest, AWrongTripleLosesTheSampleAtTheNextFrameWithAnyTimeLeft) {
    for (int dificultad : {1, 3}) {
        SCOPED_TRACE(dificultad);
        GameHelper::DIFICULTAD = dificultad;
        StartGame();
        ASSERT_TRUE(world.Tap(Tube(0)));
        ASSERT_TRUE(world.Tap(Tube(1)));
        // Two right tubes do not soften the result: one distractor as the third pick spoils the
        // triple. The penalty equals the full 30-second timer of difficulty 1, so nothing can be
        // left after it.
        ASSERT_TRUE(world.Tap(Tube(3)));
        EXPECT_LE(tubes->timeLeft, 0);
        EXPECT_FALSE(Enabled(Tube(3))) << "the picked tubes stay disabled and marked";
        EXPECT_EQ(Tube(3)->GetComponent<engine::Image>()->color(), GameHelper::colorFallo);
        world.Step(1, kDt);
        EXPECT_TRUE(tubes->STOP_GAME);
        EXPECT_TRUE(tubes->loadingLayer->activeSelf());
        ASSERT_TRUE(world.StepUntil([&] { return tubes->ACTUAL_REPETITION == 2 && !tubes->STOP_GAME; }, 3, kDt));
        EXPECT_EQ(game::TestGame::SCORE, 0);
        // Tube(3) looks up tubeOrder again, so after the change of sample it may be another tube
        // on the board than the one tapped before.
        EXPECT_TRUE(Enabled(Tube(3))) << "the next sample starts with every tube free";
    }
}

TEST_F(G9_WaterColorTest, InSurvivalATimeOutGoesOnButAWrongTripleEndsTheRun) {
    GameHelper::SURVIVOR = true;
    StartGame();
    // Nothing is tapped here, so the second sample can come only from the first one running out of
    // time.
    ASSERT_TRUE(world.StepUntil([&] { return tubes->ACTUAL_REPETITION == 2 && !tubes->STOP_GAME; }, 25, kDt));
    EXPECT_EQ(modes.Called(), "") << "a time-out is no failure here";

    // One right tube and two distractors. The same record that stayed empty after the time-out now
    // holds the call that ends the run.
    for (int k : {0, 3, 4}) ASSERT_TRUE(world.Tap(Tube(k)));
    EXPECT_EQ(modes.Called(), "SurvivalGame.FinishGame");
}

}  // namespace
