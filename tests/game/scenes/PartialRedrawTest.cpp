// Drawing only what changed must give the very picture a full redraw gives. A scripted
// run through the menu and a practised game (taps, a draining countdown bar, answer
// feedback, layers opening and closing) is checked after every frame: the picture the
// frame left is compared, pixel for pixel, with the whole canvas drawn afresh.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/Sequence.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapingBudget.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameCatalogue.h"
#include "game/core/GameHelper.h"
#include "engine/ui/Slider.h"
#include "game/core/MiniGame.h"
#include "game/games/g05_mental_arithmetic/MentalArithmeticInfo.h"
#include "game/games/g06_hidden_objects/HiddenObjectsInfo.h"
#include "game/games/g07_cube_tower/CubeTowerGame.h"
#include "game/games/g07_cube_tower/CubeTowerInfo.h"
#include "game/games/g11_picture_detail/PictureDetailInfo.h"
#include "game/modes/PracticeMode.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/PracticeScene.h"
#include "services/ads/AdsSdk.h"
#include "services/ads/AdsService.h"
#include "support/World.h"
#include "game/support/GameTest.h"

namespace {

// Compares, at the end of every frame, the picture with a full redraw of the same state.
class RedrawChecker : public engine::Component {
public:
    engine::Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    int frames = 0;
    std::vector<std::string> mismatches;
    std::string phase;

protected:
    // A scene change drops every sequence; the check starts again in the new scene.
    void Update() override {
        if (engine::Sequences::RunningCount(this) == 0) StartCoroutine(Check());
    }

private:
    engine::Sequence Check() {
        for (;;) {
            co_await engine::EndOfFrame();
            Compare();
        }
    }
    void Compare() {
        const size_t bytes = size_t(surface->pitch) * surface->h;
        std::vector<uint8_t> frame(bytes);
        std::memcpy(frame.data(), surface->pixels, bytes);
        engine::Canvas::SetPartialRedraw(false);
        renderer->BeginFrame();
        engine::Canvas::Render(*engine::SceneManager::Current(), *renderer);
        SDL_RenderFlush(renderer->sdl());
        engine::Canvas::SetPartialRedraw(true);
        int differing = 0;
        const auto* full = static_cast<const uint8_t*>(surface->pixels);
        for (size_t i = 0; i < bytes; i += 4) differing += std::memcmp(full + i, frame.data() + i, 4) != 0;
        if (differing > 0) mismatches.push_back(phase + ", frame " + std::to_string(frames) + ": " + std::to_string(differing) + " pixels");
        // Go on from the frame's own picture, so that errors would pile up, not heal.
        std::memcpy(surface->pixels, frame.data(), bytes);
        ++frames;
    }
};

class PartialRedrawTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        services::AdsSdk::Configure({});
        services::AdsService::Reset();
        engine::ShapingBudget::SetUnlimited(true);  // no label waits for a later frame
        game::GameCatalogue::Register(game::MentalArithmeticInfo());
        engine::SceneManager::RegisterScene("MainMenu", game::BuildMainMenuScene);
        engine::SceneManager::RegisterScene("PracticeGame", game::BuildPracticeScene);
        for (const char* name : {"TestGame", "SurvivalGame", "ParentalScreen"}) {
            engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
        }
        world_.EnableRendering();
    }
    void TearDown() override {
        engine::ShapingBudget::SetUnlimited(false);
        world_.NewScene("Empty");
        services::AdsService::Reset();
        GameTest::TearDown();
    }
    testsupport::World world_;
};

TEST_F(PartialRedrawTest, EveryFrameEqualsAFullRedraw) {
    game::GameHelper::showHelp = 1;
    engine::SceneManager::LoadSceneNow("MainMenu");
    auto* checker = engine::GameObject::Create("RedrawChecker", engine::SceneManager::Persistent()->root())
                        ->AddComponent<RedrawChecker>();
    checker->renderer = world_.renderer();
    checker->surface = world_.surface();
    const float dt = 1.0f / 30.0f;
    const long partialBefore = engine::Canvas::PartialFrames();
    const long overlaysBefore = engine::Canvas::OverlayFrames();

    checker->phase = "menu";
    world_.Step(20, dt);
    ASSERT_TRUE(world_.Tap("Canvas/btnMute"));
    world_.Step(10, dt);
    ASSERT_TRUE(world_.Tap("Canvas/difficulty/btnDiff3"));
    world_.Step(20, dt);
    checker->phase = "progress over the menu";
    ASSERT_TRUE(world_.Tap("Canvas/btnProgress"));
    world_.Step(20, dt);
    ASSERT_TRUE(world_.Tap("Canvas/progressLayer/card/btnClose"));
    world_.Step(20, dt);
    ASSERT_TRUE(world_.Tap("Canvas/btnPractice"));

    checker->phase = "practice menu";
    ASSERT_TRUE(world_.StepUntil([] { return engine::SceneManager::Current()->name() == "PracticeGame"; }, 3, dt));
    world_.Step(10, dt);
    ASSERT_TRUE(world_.Tap("Canvas/gamesLayer/btnGame5"));
    checker->phase = "help layer";
    ASSERT_TRUE(world_.StepUntil([] { return engine::SceneManager::Current()->FindByPath("Canvas/helpLayer")->activeInHierarchy(); },
                                 3, dt));
    world_.Step(10, dt);
    ASSERT_TRUE(world_.Tap("Canvas/helpLayer/card/btnPlay"));
    checker->phase = "arithmetic";
    world_.Step(60, dt);  // the board comes, the bar drains
    for (int answer = 0; answer < 3; ++answer) {
        world_.TapAt({250.0f + 260 * answer, 530});
        world_.Step(40, dt);  // feedback, the next board
    }

    EXPECT_GT(checker->frames, 200);
    // Most frames change only a part (the bar, a pressed button), or nothing.
    EXPECT_GT(engine::Canvas::PartialFrames() - partialBefore, checker->frames / 2);
    // The progress layer opened over the menu: drawn over the picture that stayed.
    EXPECT_GT(engine::Canvas::OverlayFrames() - overlaysBefore, 0);
    EXPECT_TRUE(checker->mismatches.empty()) << checker->mismatches.size() << " frames differ, first: " << checker->mismatches.front();
}

// The boards whose graphics draw themselves (the hidden objects turned and scaled as they
// are found, the turning tower and its flat pictures, the close-ups seen through their
// cards): played in practice, the tower turned by its slider, answers given (a miss among
// them), each frame equal to a full redraw and most of them partial.
TEST_F(PartialRedrawTest, TheBoardsWithTheirOwnGraphicsEqualAFullRedrawEveryFrame) {
    game::GameCatalogue::Register(game::HiddenObjectsInfo());
    game::GameCatalogue::Register(game::CubeTowerInfo());
    game::GameCatalogue::Register(game::PictureDetailInfo());
    game::GameHelper::showHelp = 1;
    auto* checker = engine::GameObject::Create("RedrawChecker", engine::SceneManager::Persistent()->root())
                        ->AddComponent<RedrawChecker>();
    checker->renderer = world_.renderer();
    checker->surface = world_.surface();
    const float dt = 1.0f / 30.0f;
    for (int index : {6, 7, 11}) {
        checker->phase = "game " + std::to_string(index);
        checker->frames = 0;
        const long partialBefore = engine::Canvas::PartialFrames();
        game::PracticeMode::startWithGame = index;
        engine::SceneManager::LoadSceneNow("PracticeGame");
        ASSERT_TRUE(world_.StepUntil([] { return engine::SceneManager::Current()->FindByPath("Canvas/helpLayer")->activeInHierarchy(); },
                                     4, dt));
        world_.Step(5, dt);
        ASSERT_TRUE(world_.Tap("Canvas/helpLayer/card/btnPlay"));
        ASSERT_TRUE(world_.StepUntil([] { return engine::FindObjectOfType<game::MiniGame>() != nullptr; }, 3, dt));
        world_.Step(45, dt);  // the board comes, the bar drains
        for (int answer = 0; answer < 3; ++answer) {
            if (auto* cubes = engine::FindObjectOfType<game::CubeTowerGame>(); cubes && cubes->turnSlider) {
                for (int step = 1; step <= 6; ++step) {
                    cubes->turnSlider->SetValue(-30.0f + 10.0f * step);
                    world_.Step(1, dt);
                }
            }
            auto* mini = engine::FindObjectOfType<game::MiniGame>();
            ASSERT_NE(mini, nullptr);
            std::vector<engine::GameObject*> cards = mini->AnswerCards();
            if (cards.empty()) {
                for (const auto& move : mini->AutoplayMoves(answer != 1)) cards.push_back(move.target);
            }
            ASSERT_FALSE(cards.empty()) << index;
            world_.Tap(cards[(answer * 5) % cards.size()]);
            world_.Step(40, dt);  // feedback, the next board
        }
        EXPECT_GT(checker->frames, 100) << index;
        EXPECT_GT(engine::Canvas::PartialFrames() - partialBefore, checker->frames / 2) << index;
    }
    game::PracticeMode::startWithGame = -1;
    EXPECT_TRUE(checker->mismatches.empty()) << checker->mismatches.size() << " frames differ, first: " << checker->mismatches.front();
}

}  // namespace
