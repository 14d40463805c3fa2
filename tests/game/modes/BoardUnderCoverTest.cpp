// A mode builds each board under its loading cover: the board's pictures are made in the
// cover's time, so the frame that uncovers a field of a hundred turned pictures only
// copies them.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/core/GameCatalogue.h"
#include "game/core/GameHelper.h"
#include "game/games/g06_hidden_objects/HiddenObjectsInfo.h"
#include "game/games/g06_hidden_objects/ObjectPicture.h"
#include "game/modes/PracticeMode.h"
#include "game/scenes/PracticeScene.h"
#include "game/support/GameTest.h"
#include "services/ads/AdsSdk.h"
#include "services/ads/AdsService.h"
#include "support/World.h"

namespace {

class BoardUnderCoverTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        services::AdsSdk::Configure({});
        services::AdsService::Reset();
        game::GameCatalogue::Register(game::HiddenObjectsInfo());
        engine::SceneManager::RegisterScene("PracticeGame", game::BuildPracticeScene);
        for (const char* name : {"MainMenu", "TestGame", "SurvivalGame"}) engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
        world_.EnableRendering();
    }
    void TearDown() override {
        game::PracticeMode::startWithGame = -1;
        world_.NewScene("Empty");
        services::AdsService::Reset();
        GameTest::TearDown();
    }
    testsupport::World world_;
};

TEST_F(BoardUnderCoverTest, AHiddenObjectFieldIsMadeWhileItsCoverShows) {
    game::GameHelper::showHelp = 1;
    game::PracticeMode::startWithGame = 6;
    engine::SceneManager::LoadSceneNow("PracticeGame");
    const float dt = 1.0f / 120.0f;
    ASSERT_TRUE(world_.StepUntil([] { return engine::SceneManager::Current()->FindByPath("Canvas/helpLayer")->activeInHierarchy(); },
                                 4, dt));
    world_.Step(5, dt);
    ASSERT_TRUE(world_.Tap("Canvas/helpLayer/card/btnPlay"));
    auto* practice = engine::FindObjectOfType<game::PracticeMode>();
    ASSERT_NE(practice, nullptr);
    ASSERT_TRUE(practice->loadingLayer->activeSelf());

    // Each frame gives the preparing at least a millisecond of real time; short frames make
    // the cover's time many frames, so that a slow build (the sanitizers, a loaded machine)
    // still has time enough to make a hundred pictures under it.
    const float coverDt = 1.0f / 1000.0f;
    const int before = game::ObjectPicture::TotalBakes();
    int madeInTheUncoveringFrame = -1;
    for (int frame = 0; frame < 8000 && madeInTheUncoveringFrame < 0; ++frame) {
        const int made = game::ObjectPicture::TotalBakes();
        world_.Step(1, coverDt);
        if (!practice->loadingLayer->activeSelf()) madeInTheUncoveringFrame = game::ObjectPicture::TotalBakes() - made;
    }
    ASSERT_GE(madeInTheUncoveringFrame, 0) << "the cover never lifted";
    EXPECT_GT(game::ObjectPicture::TotalBakes() - before, 30) << "the field's pictures were made under the cover";
    EXPECT_EQ(madeInTheUncoveringFrame, 0);
}

}  // namespace
