// A mode builds each board under its loading cover: the board's pictures are made in the
// cover's time, so the frame that uncovers a field of a hundred turned pictures only
// copies them.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/core/GameCatalogue.h"
#include "game/core/GameHelper.h"
#include "game/games/g06_find/G6_FindInfo.h"
#include "game/games/g06_find/HOGPicture.h"
#include "game/modes/PracticeGame.h"
#include "game/scenes/PracticeGameScene.h"
#include "game/support/GameState.h"
#include "services/ads/AdsSdk.h"
#include "services/ads/AdsService.h"
#include "support/World.h"

namespace {

// Uses the real hidden-object game and real rendering instead of a fake, because the number of
// pictures made in each frame is what is measured.
class BoardUnderCoverTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        services::AdsSdk::Configure({});
        services::AdsService::Reset();
        game::GameCatalogue::Register(game::G6_FindInfo());
        engine::SceneManager::RegisterScene("PracticeGame", game::BuildPracticeGameScene);
        // Scenes with nothing in them, so that the other names are known to the scene manager
        // without building those modes.
        for (const char* name : {"MainMenu", "TestGame", "SurvivalGame"}) engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
        world_.EnableRendering();
    }
    void TearDown() override {
        // This is static and would outlive the test; -1 means no game is started on loading.
        game::PracticeGame::startWithGame = -1;
        world_.NewScene("Empty");
        services::AdsService::Reset();
        GameTest::TearDown();
    }
    testsupport::World world_;
};

TEST_F(BoardUnderCoverTest, AHiddenObjectFieldIsMadeWhileItsCoverShows) {
    game::GameHelper::SHOW_HELP = 1;
    game::PracticeGame::startWithGame = 6;
    engine::SceneManager::LoadSceneNow("PracticeGame");
    // Short frames, so that the work under the cover spreads over many of them and the uncovering
    // frame can be told apart.
    const float dt = 1.0f / 120.0f;
    ASSERT_TRUE(world_.StepUntil([] { return engine::SceneManager::Current()->FindByPath("Canvas/helpLayer")->activeInHierarchy(); },
                                 4, dt));
    world_.Step(5, dt);
    ASSERT_TRUE(world_.Tap("Canvas/helpLayer/card/btnPlay"));
    auto* practice = engine::FindObjectOfType<game::PracticeGame>();
    ASSERT_NE(practice, nullptr);
    ASSERT_TRUE(practice->loadingLayer->activeSelf());

    // TotalBakes is a running total for the whole process, so only differences between two
    // readings say anything.
    const int before = game::HOGPicture::TotalBakes();
    // -1 stands for a cover that has not lifted yet; 0 is a real result and the one hoped for.
    int madeInTheUncoveringFrame = -1;
    // 240 frames of 1/120 s give the cover two seconds to lift.
    for (int frame = 0; frame < 240 && madeInTheUncoveringFrame < 0; ++frame) {
        // Read just before the frame. If the cover is gone after it, the difference is what this
        // single frame made.
        const int made = game::HOGPicture::TotalBakes();
        world_.Step(1, dt);
        if (!practice->loadingLayer->activeSelf()) madeInTheUncoveringFrame = game::HOGPicture::TotalBakes() - made;
    }
    ASSERT_GE(madeInTheUncoveringFrame, 0) << "the cover never lifted";
    // Without this check the zero below would also pass if no pictures had been made at all.
    EXPECT_GT(game::HOGPicture::TotalBakes() - before, 30) << "the field's pictures were made under the cover";
    EXPECT_EQ(madeInTheUncoveringFrame, 0);
}

}  // namespace
