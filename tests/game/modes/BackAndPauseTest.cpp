// The back key and the pauses the player did not ask for: which layer back closes, how
// holds on the clock add up, and the "Paused" card of a mode whose window went away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/GameCatalogue.h"
#include "game/core/GameHelper.h"
#include "game/core/UiKit.h"
#include "engine/ui/BackAction.h"
#include "engine/core/GamePause.h"
#include "game/modes/PauseLayer.h"
#include "game/modes/PracticeMode.h"
#include "game/modes/IqTestMode.h"
#include "game/scenes/PracticeScene.h"
#include "game/scenes/IqTestScene.h"
#include "game/support/FakeMiniGame.h"
#include "game/support/GameTest.h"
#include "support/World.h"

namespace {

using engine::GameObject;
using engine::BackAction;
using engine::GamePause;

// Seconds per simulated frame, so twenty frames make one second.
constexpr float kDt = 0.05f;

class BackAndPauseTest : public gametest::GameTest {
protected:
    // The empty scene replaces the tested one while the base fixture is still set up, and wiping
    // the preferences keeps a stored choice such as SHOW_HELP out of the next test.
    void TearDown() override {
        world.NewScene("Empty");
        engine::PlayerPrefs::DeleteAll();
        GameTest::TearDown();
    }
    testsupport::World world;
};

TEST_F(BackAndPauseTest, BackClosesTheHighestLevelThenTheOneDrawnLast) {
    std::vector<std::string> closed;
    GameObject* screen = nullptr;
    GameObject* layerA = nullptr;
    GameObject* layerB = nullptr;
    GameObject* dialog = nullptr;
    world.NewScene("Layers", [&](engine::Scene&) {
        GameObject* canvas = game::ui::Fill(nullptr, "Canvas");
        auto add = [&](const char* name, int level) {
            GameObject* o = game::ui::Fill(canvas, name);
            // The object and its name are copied because the locals of add are gone when back is
            // handled; closed outlives every call made in this test, so a reference is enough.
            engine::AddBackAction(o, level, [&closed, o, name] {
                closed.push_back(name);
                // An inactive object no longer answers back, which lets the next press reach the
                // one below it.
                o->SetActive(false);
            });
            return o;
        };
        dialog = add("dialog", BackAction::Dialog);  // first in the tree, yet above the layers
        screen = add("screen", BackAction::Screen);
        layerA = add("layerA", BackAction::Layer);
        layerB = add("layerB", BackAction::Layer);
    });
    // One press for each of the four actions. The two layers share a level, so the later one,
    // layerB, closes before layerA.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(engine::HandleBack());
    EXPECT_EQ(closed, (std::vector<std::string>{"dialog", "layerB", "layerA", "screen"}));
    EXPECT_FALSE(engine::HandleBack()) << "nothing left: the caller decides (the bare menu quits)";

    // A question that must be answered swallows the key and stays.
    layerA->SetActive(true);
    // A null callback still counts as handled: HandleBack returns true, yet the active layerA
    // beneath must not receive the key.
    engine::AddBackAction(game::ui::Fill(world.scene().FindByPath("Canvas"), "question"), BackAction::Overlay, nullptr);
    EXPECT_TRUE(engine::HandleBack());
    EXPECT_TRUE(layerA->activeSelf());
}

TEST_F(BackAndPauseTest, HoldsAddUpAndTheLastReleaseGivesBackTheScaleFromBefore) {
    engine::Time::timeScale = 1;
    GamePause::Hold();
    // The scale is already 0 here. If this second hold saved it again, the last release would give
    // back 0 instead of 1.
    GamePause::Hold();
    EXPECT_EQ(engine::Time::timeScale, 0);
    GamePause::Release();
    EXPECT_EQ(engine::Time::timeScale, 0) << "one holder is still there";
    GamePause::Release();
    EXPECT_EQ(engine::Time::timeScale, 1);
    GamePause::Release();
    EXPECT_EQ(engine::Time::timeScale, 1) << "a release too many changes nothing";

    // A help layer had frozen the game: it stays frozen after the ad.
    engine::Time::timeScale = 0;
    // The hold finds 0 and the release has to return that same 0; a release that simply set 1
    // would fail here.
    GamePause::Hold();
    GamePause::Release();
    EXPECT_EQ(engine::Time::timeScale, 0);
}

TEST_F(BackAndPauseTest, AWindowThatGoesAwayPausesTheModeUntilThePlayerResumes) {
    for (int k : {0, 5}) {
        gametest::RegisterFakeGame(k, 30);
    }
    // Help is off so that no help layer opens ahead of the game and holds up the wait below.
    game::GameHelper::showHelp = 0;
    world.NewScene("TestGame", game::BuildIqTestScene);
    auto* test = world.scene().FindObjectOfType<game::IqTestMode>();
    // Waits up to five seconds for one game in the zone and the cover gone. Stopping on failure
    // matters, as GetChild(0) below relies on that child.
    ASSERT_TRUE(world.StepUntil([&] { return test->gameZone->childCount() == 1 && !test->loadingLayer->activeSelf(); }, 5, kDt));
    auto* pause = world.scene().FindObjectOfType<game::PauseLayer>();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(test->musicSource->enabled());
    auto* fake = test->gameZone->GetChild(0)->GetComponent<gametest::FakeMiniGame>();
    ASSERT_NE(fake, nullptr);

    game::PauseLayer::PauseRunningGame();
    // Both calls must amount to a single hold: with two, the one tap on btnResume below would
    // leave the scale at 0.
    game::PauseLayer::PauseRunningGame();  // focus lost, then minimised: one pause
    EXPECT_TRUE(pause->card->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale, 0);
    EXPECT_FALSE(test->musicSource->enabled()) << "the music is quiet";
    // Compared for exact equality after five seconds of steps, so even one frame's 0.05 taken off
    // the countdown would show.
    const float left = fake->timeLeft;
    world.StepSeconds(5, kDt);
    EXPECT_EQ(fake->timeLeft, left) << "the countdown stands still, and nothing but the player resumes";
    EXPECT_TRUE(pause->card->activeInHierarchy());

    ASSERT_TRUE(world.Tap("Canvas/pauseLayer/card/panel/btnResume"));
    EXPECT_FALSE(pause->card->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale, 1);
    EXPECT_TRUE(test->musicSource->enabled());
    // A scale of 1 alone does not prove that the game goes on, so the countdown itself must have
    // dropped below the value noted during the pause.
    world.StepSeconds(1, kDt);
    EXPECT_LT(fake->timeLeft, left);

    // Back on the card resumes as well.
    game::PauseLayer::PauseRunningGame();
    // HandleBack must find the card's own action, which resumes just as the button does and
    // restores the scale.
    EXPECT_TRUE(engine::HandleBack());
    EXPECT_FALSE(pause->Paused());
    EXPECT_EQ(engine::Time::timeScale, 1);
}

TEST_F(BackAndPauseTest, ThePracticeMenuBetweenGamesHasNothingToPause) {
    gametest::RegisterFakeGame(5, 30);
    world.NewScene("PracticeGame", game::BuildPracticeScene);
    world.Step(2, kDt);
    auto* pause = world.scene().FindObjectOfType<game::PauseLayer>();
    ASSERT_NE(pause, nullptr);
    game::PauseLayer::PauseRunningGame();
    // With no game chosen the call has to leave the mode unpaused, or the menu would sit behind a
    // pause card.
    EXPECT_FALSE(pause->Paused());
    // Choosing a game is what makes the mode pausable. One frame later the same call takes effect,
    // without waiting for the loading to end.
    world.scene().FindObjectOfType<game::PracticeMode>()->OnClickLoadGame(5);
    world.Step(1, kDt);
    game::PauseLayer::PauseRunningGame();
    EXPECT_TRUE(pause->Paused()) << "a chosen game is loading or running";
    EXPECT_EQ(engine::Time::timeScale, 0);
}

TEST_F(BackAndPauseTest, DoNotShowAgainIsRememberedLikeTheMenusToggle) {
    for (int k : {0, 5}) {
        gametest::RegisterFakeGame(k, 30);
    }
    // With no stored choice the help layer opens by itself, which the wait below depends on.
    engine::PlayerPrefs::DeleteAll();
    world.NewScene("TestGame", game::BuildIqTestScene);
    auto* test = world.scene().FindObjectOfType<game::IqTestMode>();
    ASSERT_TRUE(world.StepUntil([&] { return test->helpLayer->activeSelf(); }, 5, kDt));
    EXPECT_TRUE(engine::HandleBack()) << "back closes the help layer";
    EXPECT_FALSE(test->helpLayer->activeSelf());
    EXPECT_EQ(engine::Time::timeScale, 1);
    // Back has only closed the layer for now, so it is opened again to reach the button that
    // stores the choice.
    test->OpenHelp();
    ASSERT_TRUE(world.Tap("Canvas/helpLayer/card/btnNoShow"));
    // The default of 1 tells a stored 0 from a missing key: had the tap saved nothing, this would
    // read 1 and fail.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SHOW_HELP", 1), 0);
}

}  // namespace
