/*
 * Checks the static calls that play confetti over a screen. The calls look up a player and a
 * displayer in the current scene and keep them in two static references, which each test starts
 * with empty. Most tests build a canvas with the overlay on it, step a frame, make a call, and
 * then look at the emitter, the displayed element or the references. The remaining cases cover
 * components that are destroyed, absent or inactive, where a line in the log is the visible
 * result, and taps that must reach a button under the overlay.
 */
#include "game/results/OverlayParticles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/TempFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/results/OverlayParticlesLayer.h"
#include "support/World.h"

namespace game {
namespace {

using engine::GameObject;

// The references are cleared both before and after a test, so components found in one test cannot
// be taken for those of the next.
class OverlayParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::OpenFile(logFolder.File("test.log"));
        // Quiet mode does not keep lines out of the file, which the test of the missing components
        // relies on when it counts them.
        engine::Log::SetQuiet(true);
        OverlayParticles::player.Reset();
        OverlayParticles::displayer.Reset();
    }
    void TearDown() override {
        OverlayParticles::player.Reset();
        OverlayParticles::displayer.Reset();
        // The folder is removed with the fixture, after TearDown, so the file in it is closed
        // first.
        engine::Log::CloseFile();
        engine::Log::SetQuiet(false);
    }

    // A scene with a canvas and the overlay on it.
    GameObject* SceneWithOverlay(const std::string& name) {
        // Filled in while the scene is being built. The pointer holds only until the next scene
        // replaces this one.
        GameObject* overlay = nullptr;
        world.NewScene(name, [&overlay](engine::Scene&) {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->transform()->Stretch();
            overlay = BuildOverlayParticles(canvas);
        });
        world.Step();
        return overlay;
    }

    // Reads the file from the start on each call, so counts add up over a test. A line counts once
    // however often it contains the text, and a file that cannot be opened gives 0.
    int LogLinesWith(const std::string& needle) {
        std::ifstream in(logFolder.File("test.log"));
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }

    // Declared before world, so it is destroyed after it and the folder outlasts the scene.
    enginetest::TempFolder logFolder;
    testsupport::World world;
};

TEST_F(OverlayParticlesTest, FindsTheSceneComponentsAndDrivesTheirEmitter) {
    GameObject* overlay = SceneWithOverlay("Results");
    auto* player = overlay->GetComponent<ParticlesPlayer>();
    auto* displayer = overlay->GetComponent<ParticlesDisplayer>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(displayer, nullptr);
    ASSERT_NE(player->particles, nullptr);
    ASSERT_FALSE(player->particles->subEmitters.empty());
    engine::ParticleSystem* sparkles = player->particles->subEmitters.front().Get();

    // The references are still empty here, so this first call has to find both components itself.
    OverlayParticles::ShowContinuousParticles();
    EXPECT_EQ(OverlayParticles::player, player);
    EXPECT_EQ(OverlayParticles::displayer, displayer);
    EXPECT_TRUE(player->particles->isEmitting());
    EXPECT_TRUE(sparkles->isEmitting());
    world.StepSeconds(1.0f);
    // Kept to show that stopping ends only the emission: the same number must be alive right
    // afterwards, with no frame stepped in between.
    const int alive = player->particles->particleCount();
    EXPECT_GT(alive, 0);

    OverlayParticles::StopContinuousParticles();
    EXPECT_FALSE(player->particles->isEmitting());
    EXPECT_FALSE(sparkles->isEmitting());
    EXPECT_EQ(player->particles->particleCount(), alive) << "emitted confetti lives out its life";

    // Without clearing, confetti left from the continuous run would be counted along with the
    // burst of 12.
    player->particles->Clear();
    OverlayParticles::ShowParticles(12);
    EXPECT_EQ(player->particles->particleCount(), 12);
    EXPECT_FALSE(player->particles->isEmitting());
}

TEST_F(OverlayParticlesTest, PositionedOperationsMoveTheDisplayedElementAndTheOthersLeaveIt) {
    GameObject* overlay = SceneWithOverlay("Results");
    engine::Transform* image = overlay->GetComponent<ParticlesDisplayer>()->imageTransform;
    ASSERT_NE(image, nullptr);

    OverlayParticles::ShowParticles(5, {200, 100});
    EXPECT_EQ(image->WorldPosition(), engine::Vec2(200, 100));
    OverlayParticles::ShowContinuousParticles({900, 300});
    EXPECT_EQ(image->WorldPosition(), engine::Vec2(900, 300));
    OverlayParticles::StopContinuousParticles();
    // Neither this call nor the next gives a position, so the element must stay at (900, 300),
    // where the last positioned call put it.
    OverlayParticles::ShowContinuousParticles();
    OverlayParticles::ShowParticles(3);
    EXPECT_EQ(image->WorldPosition(), engine::Vec2(900, 300)) << "ResetPosition keeps the element where it is";
}

TEST_F(OverlayParticlesTest, FindsNewComponentsOnceTheOldOnesAreDestroyed) {
    SceneWithOverlay("First");
    OverlayParticles::ShowContinuousParticles();
    ASSERT_TRUE(OverlayParticles::player);

    // A new scene: the old components are gone with the old one.
    GameObject* second = SceneWithOverlay("Second");
    // Checked before any further call, so the empty reference comes from the destruction and not
    // from a new lookup.
    EXPECT_FALSE(OverlayParticles::player) << "the reference reads as empty once its object is destroyed";
    OverlayParticles::ShowContinuousParticles();
    EXPECT_EQ(OverlayParticles::player, second->GetComponent<ParticlesPlayer>());
    EXPECT_EQ(OverlayParticles::displayer, second->GetComponent<ParticlesDisplayer>());
    EXPECT_TRUE(second->GetComponent<ParticlesPlayer>()->particles->isEmitting());

    // Within one scene: the overlay destroyed and built again.
    GameObject::Destroy(second);
    // The destroyed overlay is gone after this frame, so the lookup further down can find only the
    // one built next.
    world.Step();
    GameObject* canvas = world.scene().FindByPath("Canvas");
    GameObject* third = BuildOverlayParticles(canvas);
    world.Step();
    OverlayParticles::ShowParticles(4);
    EXPECT_EQ(OverlayParticles::player, third->GetComponent<ParticlesPlayer>());
    EXPECT_EQ(third->GetComponent<ParticlesPlayer>()->particles->particleCount(), 4);
}

TEST_F(OverlayParticlesTest, MissingComponentsLogALineAndDoNothing) {
    world.NewScene("Bare");
    world.Step();
    OverlayParticles::ShowParticles(10);
    OverlayParticles::ShowParticles(10, {10, 10});
    OverlayParticles::ShowContinuousParticles();
    OverlayParticles::ShowContinuousParticles({10, 10});
    OverlayParticles::StopContinuousParticles();
    EXPECT_FALSE(OverlayParticles::player);
    EXPECT_FALSE(OverlayParticles::displayer);
    // One line for each of the five calls, stopping included.
    EXPECT_EQ(LogLinesWith("no active ParticlesPlayer and ParticlesDisplayer"), 5);

    // A player without a displayer: the effect needs both, so nothing plays.
    GameObject* lone = GameObject::Create("lone");
    auto* fx = lone->AddComponent<engine::ParticleSystem>();
    lone->AddComponent<ParticlesPlayer>()->particles = fx;
    world.Step();
    OverlayParticles::ShowContinuousParticles();
    EXPECT_FALSE(fx->isEmitting());
    // The player was found this time, so the message names the displayer alone. The five earlier
    // lines do not contain this text, hence a count of 1.
    EXPECT_EQ(LogLinesWith("no active ParticlesDisplayer"), 1);

    // An inactive overlay is not found either.
    lone->SetActive(false);
    // Deactivating does not destroy the component, so a reference that still held it would not
    // read as empty. Clearing it forces a new search, which must pass over the inactive object.
    OverlayParticles::player.Reset();
    OverlayParticles::ShowParticles(3);
    EXPECT_FALSE(OverlayParticles::player);
}

TEST_F(OverlayParticlesTest, TheOverlayCoversTheScreenAndLetsTapsThrough) {
    bool clicked = false;
    GameObject* overlay = nullptr;
    world.NewScene("Taps", [&](engine::Scene&) {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->transform()->Stretch();
        GameObject* button = GameObject::Create("button", canvas);
        // Anchored at the middle of the 1280 by 720 screen, which is the point (640, 360) that is
        // tapped below.
        button->transform()->Place({0.5f, 0.5f}, {0, 0}, {200, 80});
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>()->AddListener([&clicked] { clicked = true; });
        // Built after the button on the same canvas, so the overlay lies on top of it and could
        // take the tap.
        overlay = BuildOverlayParticles(canvas);
    });
    world.Step();
    EXPECT_EQ(overlay->transform()->WorldRect(), (engine::Rect{0, 0, 1280, 720}));
    OverlayParticles::ShowContinuousParticles();
    world.StepSeconds(2.0f);
    // Confetti must be alive when the tap comes, so the check covers an overlay in use and not an
    // idle one.
    ASSERT_GT(overlay->GetComponent<ParticlesPlayer>()->particles->particleCount(), 0);
    world.TapAt({640, 360});
    EXPECT_TRUE(clicked) << "the overlay must not take the taps meant for the screen below";
}

}  // namespace
}  // namespace game
