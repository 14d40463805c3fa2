// Named messages and the delayed call by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Time.h"
#include "support/World.h"

namespace {

using engine::GameObject;

// Records the names it accepts, in order of arrival. It refuses "Ignored" before recording
// anything, so that the count returned by SendMessage can be checked for handled messages rather
// than for receivers reached.
struct Listener : engine::Component, engine::MessageReceiver {
    std::vector<std::string> heard;
    float lastFloat = -1;
    bool OnMessage(std::string_view name, const engine::MessageArg& arg) override {
        if (name == "Ignored") return false;
        heard.emplace_back(name);
        lastFloat = engine::MessageFloat(arg, -1);
        return true;
    }
};

TEST(MessagesTest, AMessageReachesEveryReceiverOfTheObjectOnly) {
    testsupport::World world;
    world.NewScene();
    GameObject* a = GameObject::Create("a");
    GameObject* child = GameObject::Create("child", a);
    auto* first = a->AddComponent<Listener>();
    auto* second = a->AddComponent<Listener>();
    auto* other = child->AddComponent<Listener>();

    // Both listeners sit on the same object and each accepts the message, hence 2. The listener on
    // the child adds nothing to the count.
    EXPECT_EQ(engine::SendMessage(a, "DelayAnimation", 0.25f), 2);
    EXPECT_EQ(first->heard, std::vector<std::string>{"DelayAnimation"});
    EXPECT_FLOAT_EQ(second->lastFloat, 0.25f);
    EXPECT_TRUE(other->heard.empty()) << "children do not hear their parent's messages";
    EXPECT_EQ(engine::SendMessage(a, "Ignored"), 0);
    // A null target is allowed and counts as nobody having handled the message.
    EXPECT_EQ(engine::SendMessage(nullptr, "Any"), 0);
    EXPECT_EQ(engine::MessageBool(engine::MessageArg{true}), true);
    EXPECT_EQ(engine::MessageBool(engine::MessageArg{}, true), true);
}

TEST(MessagesTest, ADelayedCallWaitsScaledTimeAndEndsWithItsOwner) {
    testsupport::World world;
    world.NewScene();
    GameObject* a = GameObject::Create("a");
    auto* listener = a->AddComponent<Listener>();
    engine::Invoke(listener, "NextRound", 1.0f);
    // 0.9 of the 1.0 seconds have passed here, so the call is still due.
    world.StepSeconds(0.9f, 0.05f);
    EXPECT_TRUE(listener->heard.empty());
    engine::Time::timeScale = 0;
    world.StepSeconds(2, 0.05f);
    EXPECT_TRUE(listener->heard.empty()) << "a frozen clock holds the call";
    engine::Time::timeScale = 1;
    // The 2 seconds at scale 0 added nothing to the 0.9 already waited. Another 0.2 brings the
    // scaled time to 1.1, past the delay of 1.0, and the call arrives once.
    world.StepSeconds(0.2f, 0.05f);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"NextRound"});

    GameObject* b = GameObject::Create("b");
    auto* gone = b->AddComponent<Listener>();
    engine::Invoke(gone, "NextRound", 0.5f);
    GameObject::Destroy(b);
    world.StepSeconds(1, 0.05f);  // must not call into the destroyed component
    SUCCEED();
}

}  // namespace
