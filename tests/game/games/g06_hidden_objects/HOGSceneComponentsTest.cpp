// The small components of the hidden-object scene: colour cycler, shake and tap buttons.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/ui/Image.h"
#include "game/games/g06_hidden_objects/HOGAnimateColors.h"
#include "game/games/g06_hidden_objects/HOGTapButton.h"
#include "support/World.h"

namespace {

using engine::Color;
using engine::GameObject;

// With a period of 1 s the colour changes at about 1, 2 and 3 s. After 2.6 s the cycler is on
// blue, index 2; after 3.6 s it has wrapped round to red if it loops, and otherwise stays on blue.
TEST(HOGSceneComponentsTest, TheColourCyclerLoopsOrStopsOnTheLastColour) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    for (bool looping : {true, false}) {
        SCOPED_TRACE(looping);
        testsupport::World world;
        world.NewScene();
        GameObject* o = GameObject::Create("label");
        auto* image = o->AddComponent<engine::Image>();
        auto* cycler = o->AddComponent<game::HOGAnimateColors>();
        cycler->colorList = {red, green, blue};
        cycler->changeTime = 1;
        cycler->changeTimeCount = 1;  // hold the first colour for a whole period
        cycler->changeSpeed = 100;  // arrives within a frame
        cycler->isLooping = looping;
        world.Step(1, 0.1f);
        EXPECT_EQ(image->color().r, 1) << "the first colour at once";
        world.StepSeconds(2.5f, 0.1f);
        EXPECT_EQ(cycler->colorIndex, 2);
        // The colour approaches its target gradually, hence a tolerance here, while the first
        // colour is set outright.
        EXPECT_NEAR(image->color().b, 1, 1e-3f);
        world.StepSeconds(1.0f, 0.1f);
        EXPECT_EQ(cycler->colorIndex, looping ? 0 : 2);
        // Paused, it holds its colour exactly.
        cycler->Pause(true);
        world.StepSeconds(3, 0.1f);
        EXPECT_EQ(cycler->colorIndex, looping ? 0 : 2);
    }
}

// Counts the one message it knows and reports any other name as not handled.
struct Receiver : engine::Component, engine::MessageReceiver {
    int calls = 0;
    bool OnMessage(std::string_view name, const engine::MessageArg&) override {
        if (name != "StartTimer") return false;
        ++calls;
        return true;
    }
};

TEST(HOGSceneComponentsTest, AFunctionButtonSwellsSettlesAndSendsItsMessageAfterItsDelay) {
    testsupport::World world;
    world.NewScene();
    GameObject* target = GameObject::Create("controller");
    auto* receiver = target->AddComponent<Receiver>();
    GameObject* o = GameObject::Create("button");
    // Gives the button a real area in the middle of the canvas for the tap to land on.
    o->transform()->Place({0.5f, 0.5f}, {0, 0}, {200, 80});
    o->AddComponent<engine::Image>();
    auto* button = o->AddComponent<game::HOGButtonFunction>();
    button->functionName = "StartTimer";
    button->functionTarget = target;
    button->functionDelay = 0.3f;
    world.Step(1, 0.02f);
    ASSERT_TRUE(world.Tap(o));
    // The swelling shows straight after the tap, before any frame has run.
    EXPECT_NEAR(o->transform()->localScale.x, 1.1f, 1e-4f);
    // At 0.2 s the swelling is over but the delay of 0.3 s is not, so the two run independently.
    world.StepSeconds(0.2f, 0.02f);
    EXPECT_EQ(receiver->calls, 0);
    EXPECT_FLOAT_EQ(o->transform()->localScale.x, 1) << "settled back to its size";
    // Now 0.35 s after the tap, just past the delay; the count of exactly one also rules out a
    // repeated message.
    world.StepSeconds(0.15f, 0.02f);
    EXPECT_EQ(receiver->calls, 1);
}

}  // namespace
