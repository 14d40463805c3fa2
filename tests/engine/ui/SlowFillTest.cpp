// A countdown bar that drains slowly is drawn at 30 Hz, a fast fill at every frame, and a
// bar that stops between two of its 30 Hz pictures shows where it stopped a frame later.
#include <gtest/gtest.h>
#include <SDL.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"
#include "engine/ui/Image.h"
#include "support/World.h"

namespace {

class SlowFillTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.EnableRendering();
        world.NewScene("Bar", [this](engine::Scene&) {
            engine::GameObject* o = engine::GameObject::Create("bar");
            o->transform()->Place({0, 0}, {100, 300}, {600, 40});
            bar = o->AddComponent<engine::Image>();
            bar->type = engine::Image::Type::Filled;
            bar->SetColor(engine::Color(1, 0, 0, 1));
        });
        world.Step();
    }
    std::vector<uint8_t> Picture() const {
        SDL_Surface* s = world.surface();
        const auto* p = static_cast<const uint8_t*>(s->pixels);
        return {p, p + size_t(s->pitch) * s->h};
    }
    bool Red(int x) const {
        const uint32_t p = static_cast<const uint32_t*>(world.surface()->pixels)[320 * world.surface()->pitch / 4 + x];
        return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60;
    }
    // Frames (of 60) whose picture differs from the one before, draining `perFrame` a frame.
    int ChangedFrames(float perFrame) {
        int changed = 0;
        std::vector<uint8_t> before = Picture();
        for (int i = 0; i < 60; ++i) {
            bar->SetFillAmount(bar->fillAmount() - perFrame);
            world.Step();
            std::vector<uint8_t> now = Picture();
            changed += now != before ? 1 : 0;
            before = std::move(now);
        }
        return changed;
    }
    mutable testsupport::World world;
    engine::Image* bar = nullptr;
};

TEST_F(SlowFillTest, ASlowBarIsDrawnAtThirtyHertzAFastOneAtEveryFrame) {
    // 9 % of 600 px a second: 0.9 px a frame, so nearly every frame would differ at 60 Hz.
    const int slow = ChangedFrames(0.0015f);
    EXPECT_GE(slow, 25);
    EXPECT_LE(slow, 32);
    bar->SetFillAmount(1);
    world.Step();
    EXPECT_GE(ChangedFrames(0.01f), 58);  // 60 % a second
}

TEST_F(SlowFillTest, ABarThatStopsShowsWhereItStopped) {
    // The first change is drawn at once, then every other one: the eighth is held back.
    for (int i = 0; i < 8; ++i) {
        bar->SetFillAmount(bar->fillAmount() - 0.0015f);
        world.Step();
    }
    const int edge = 100 + static_cast<int>(std::lround(600 * bar->fillAmount()));
    // A loop that sleeps when nothing asks for a frame still wakes for it.
    EXPECT_TRUE(engine::Redraw::Requested());
    world.Step(2);  // nothing changes the bar any more
    EXPECT_TRUE(Red(edge - 2));
    EXPECT_FALSE(Red(edge + 1));
}

}  // namespace
