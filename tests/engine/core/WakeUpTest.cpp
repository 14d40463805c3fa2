// The times a sleeping loop wakes for, and the time a frame after such a sleep advances.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Redraw.h"
#include "engine/core/Time.h"
#include "engine/core/WakeUp.h"

namespace {

class WakeUpTest : public ::testing::Test {
protected:
    // These classes keep static state, so times and requests left by another test would change the
    // results here.
    void SetUp() override {
        engine::Time::Reset();
        engine::WakeUp::Clear();
        engine::Redraw::Clear();
    }
    void TearDown() override {
        engine::Time::Reset();
        engine::WakeUp::Clear();
    }
};

TEST_F(WakeUpTest, TheEarliestTimeAskedForWinsAndIsForgottenOnceReached) {
    EXPECT_TRUE(std::isinf(engine::WakeUp::SecondsFrom(0))) << "nothing asked for: sleep until input";
    engine::WakeUp::At(2.0);
    // In counts from the current time, which is 0 after the reset, so this asks for 0.5 and beats
    // both 2.0 and 3.0. Seen from 0.25, a wait of 0.25 is left.
    engine::WakeUp::In(0.5);
    engine::WakeUp::At(3.0);
    EXPECT_DOUBLE_EQ(engine::WakeUp::SecondsFrom(0.25), 0.25);
    EXPECT_DOUBLE_EQ(engine::WakeUp::SecondsFrom(0.75), 0.0) << "overdue: at once, never negative";
    engine::WakeUp::Reached(0.4);
    EXPECT_DOUBLE_EQ(engine::WakeUp::SecondsFrom(0.4), 0.1) << "not reached yet";
    // Reaching the earliest time drops 2.0 and 3.0 as well, so the answer below is infinity and
    // not 1.5.
    engine::WakeUp::Reached(0.5);
    // The later ones were asked for by whoever asks again in the frames they run in.
    EXPECT_TRUE(std::isinf(engine::WakeUp::SecondsFrom(0.5)));
}

TEST_F(WakeUpTest, AHeldBackPictureIsDrawnByTheFrameThatWakesForIt) {
    // This sets a wake time like At, but the redraw request is raised only once Reached is given
    // 1.0 or later.
    engine::WakeUp::RedrawAt(1.0);
    EXPECT_DOUBLE_EQ(engine::WakeUp::SecondsFrom(0), 1.0);
    engine::WakeUp::Reached(0.5);
    EXPECT_FALSE(engine::Redraw::Requested());
    engine::WakeUp::Reached(1.0);
    EXPECT_TRUE(engine::Redraw::Requested());
}

TEST_F(WakeUpTest, ASleepAdvancesTimeWholeWhileABusyStallIsCut) {
    // Time slept counts in full and the waking rest of the frame is cut to 0.25. For 12.0 with
    // 10.0 slept, the rest of 2.0 becomes 0.25, giving 10.25. Sleep beyond the frame's length is
    // not counted, and a negative frame advances nothing.
    struct Case {
        const char* what;
        double frame, slept, advances;
    } cases[] = {
        {"a frame", 1.0 / 60, 0, 1.0 / 60},
        {"a debugger stall", 5.0, 0, 0.25},
        {"ten seconds asleep on an idle screen", 10.02, 10.0, 10.02},
        {"asleep, then stalled", 12.0, 10.0, 10.25},
        {"a sleep longer than the frame (clock noise)", 1.0, 2.0, 1.0},
        {"a step backwards", -1.0, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from zero makes unscaledTime equal to the advance of this one frame.
        engine::Time::Reset();
        engine::Time::BeginFrame(c.frame, c.slept);
        EXPECT_NEAR(engine::Time::unscaledTime, c.advances, 1e-9) << c.what;
        EXPECT_NEAR(engine::Time::deltaTime, c.advances, 1e-6) << c.what;
    }
}

}  // namespace
