// A countdown bar is drawn again only when it moves by a whole pixel (a slow one at
// 30 Hz at most), asks the loop to wake for its next pixel and nothing in between, and a
// bar that stops between two of its pictures shows where it stopped.
#include <gtest/gtest.h>
#include <SDL.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"
#include "engine/core/Time.h"
#include "engine/core/WakeUp.h"
#include "engine/platform/FrameLoop.h"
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
    // A loop that sleeps when nothing asks for a frame still wakes for it, and draws.
    const double wake = engine::WakeUp::SecondsFrom(engine::Time::unscaledTime);
    EXPECT_LE(wake, engine::Image::kSlowFillInterval);
    engine::Redraw::Clear();
    engine::FrameLoop::Step(wake, world.renderer());
    EXPECT_TRUE(Red(edge - 2));
    EXPECT_FALSE(Red(edge + 1));
}

// Drains its bar over a minute of game time, as a mini-game's countdown does.
class Countdown : public engine::Component {
public:
    engine::Image* bar = nullptr;
    static constexpr float kSeconds = 60;

protected:
    void Update() override { bar->SetFillAmount(1.0f - float(engine::Time::time) / kSeconds, -1.0f / kSeconds); }
};

TEST_F(SlowFillTest, ACountdownWakesTheLoopForItsNextPixelAndEveryWakeUpDrawsIt) {
    bar->gameObject()->AddComponent<Countdown>()->bar = bar;
    world.Step();
    // The first pixel comes sooner: the bar started on a whole one.
    engine::FrameLoop::Step(engine::WakeUp::SecondsFrom(engine::Time::unscaledTime) + 0.001, world.renderer());
    // Ten pixels a second on the 600 px bar. The loop sleeps for as long as it is asked
    // to (rounded up to whole milliseconds) and runs a frame then, as a real window does.
    int frames = 0, drawn = 0;
    std::vector<uint8_t> before = Picture();
    const double start = engine::Time::unscaledTime;
    while (engine::Time::unscaledTime - start < 3.0) {
        const double sleep = engine::WakeUp::SecondsFrom(engine::Time::unscaledTime);
        ASSERT_GT(sleep, 0.09);
        ASSERT_LT(sleep, 0.11);
        engine::Redraw::Clear();
        engine::FrameLoop::Step(std::ceil(sleep * 1000) / 1000, world.renderer(), false, false, sleep);
        ++frames;
        std::vector<uint8_t> now = Picture();
        drawn += now != before ? 1 : 0;
        before = std::move(now);
    }
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_EQ(drawn, frames) << "a wake-up that draws nothing";
    // A frame woken by something else within the same pixel asks for no drawing.
    engine::Redraw::Clear();
    engine::FrameLoop::Step(0.01, world.renderer());
    EXPECT_FALSE(engine::Redraw::Requested());
}

}  // namespace
