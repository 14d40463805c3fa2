/*
 * Checks when coroutines started on a component resume (after scaled or real time, in the next
 * frame, or after rendering) and what ends them early. Most tests start one on the fixture's host,
 * step the world by frames, and read what the coroutine wrote through a pointer, often the value
 * of Time::frameCount. Those pointers lead to locals of the test, so the locals must live as long
 * as the world is stepped with the coroutine still waiting. The running sequences, the time scale
 * and quiet mode are static state, not part of the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "support/World.h"

using engine::GameObject;
using engine::Sequence;
using engine::Time;

namespace {

// Runs a callback in its Update, to start sequences from inside a frame.
class Host : public engine::Component {
public:
    std::function<void(Host&)> onUpdate;

protected:
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
};

// Remembers the frame in which it was last drawn.
class DrawSpy : public engine::Graphic {
public:
    long drawnFrame = -1;
    void Draw(engine::DrawContext&, const engine::Rect&) override { drawnFrame = Time::frameCount; }
};

// Sets *destroyed when the coroutine frame that holds it goes away.
struct FrameSentinel {
    bool* destroyed;
    ~FrameSentinel() { *destroyed = true; }
};

// The awaiter is taken by value because a coroutine copies its parameters into its own frame,
// where they outlive the caller's temporary. A reference would dangle after the first suspension.
Sequence RecordResume(engine::WaitAwaiter wait, long* resumedFrame) {
    co_await wait;
    *resumedFrame = Time::frameCount;
}

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.NewScene("Seq");
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    testsupport::World world;
    Host* host = nullptr;
};

TEST_F(SequenceTest, ScaledWaitResumesOnceItsGameTimeHasPassedAndNotBefore) {
    struct Case {
        float timeScale;
        int framesNeeded;  // of 0.05 s
    };
    // At full speed a frame adds 0.05 s of game time, so 0.25 s takes 5 frames. At half speed it
    // adds 0.025 s, so it takes 10.
    for (Case c : {Case{1.0f, 5}, Case{0.5f, 10}}) {
        SCOPED_TRACE(c.timeScale);
        Time::timeScale = c.timeScale;
        long resumed = -1;
        host->StartCoroutine(RecordResume(engine::Wait(0.25f), &resumed));
        // Stops one frame short: 4 x 0.05 = 0.2 s, or 9 x 0.025 = 0.225 s, both below 0.25 s.
        world.Step(c.framesNeeded - 1, 0.05f);
        EXPECT_EQ(resumed, -1);
        world.Step(1, 0.05f);
        EXPECT_EQ(resumed, Time::frameCount);
    }
}

TEST_F(SequenceTest, WaitZeroStartedInsideAFrameResumesInTheNextOne) {
    long startedIn = -1, resumed = -1;
    host->onUpdate = [&](Host& self) {
        // Update runs in both steps. Without this guard the second one would start another
        // sequence and overwrite startedIn.
        if (startedIn >= 0) return;
        startedIn = Time::frameCount;
        self.StartCoroutine(RecordResume(engine::Wait(0), &resumed));
    };
    world.Step();
    EXPECT_EQ(resumed, -1) << "the sequences phase of the same frame must not resume it";
    world.Step();
    EXPECT_EQ(resumed, startedIn + 1);
}

TEST_F(SequenceTest, TimeScaleZeroFreezesWaitButNotWaitRealtime) {
    Time::timeScale = 0;
    long scaled = -1, realtime = -1;
    host->StartCoroutine(RecordResume(engine::Wait(0.25f), &scaled));
    host->StartCoroutine(RecordResume(engine::WaitRealtime(0.25f), &realtime));
    world.StepSeconds(2.0f);
    EXPECT_EQ(scaled, -1);
    EXPECT_NE(realtime, -1);

    Time::timeScale = 1;
    // The frozen 2 seconds counted for nothing, so the scaled wait still needs its full 0.25 s.
    world.StepSeconds(0.3f);
    EXPECT_NE(scaled, -1);
}

TEST_F(SequenceTest, EndOfFrameResumesAfterRenderingInTheSameFrame) {
    // The spy learns its frame number from Draw, so this test needs a world that renders.
    world.EnableRendering();
    auto* spy = GameObject::Create("spy")->AddComponent<DrawSpy>();
    long startedIn = -1, resumed = -1, drawnBeforeResume = -1;
    host->onUpdate = [&](Host& self) {
        if (startedIn >= 0) return;
        startedIn = Time::frameCount;
        // The lambda captures nothing and takes what it needs as parameters. The closure is a
        // temporary that is gone after this statement, while parameters are copied into the
        // coroutine frame; captures would be read through a dead closure once the sequence
        // resumes.
        self.StartCoroutine([](long* resumed, long* drawn, DrawSpy* spy) -> Sequence {
            co_await engine::EndOfFrame();
            *resumed = Time::frameCount;
            *drawn = spy->drawnFrame;
        }(&resumed, &drawnBeforeResume, spy));
    };
    world.Step();
    EXPECT_EQ(resumed, startedIn);
    // Had the sequence resumed before the drawing of its frame, it would have copied the spy's
    // initial -1.
    EXPECT_EQ(drawnBeforeResume, startedIn);
}

Sequence GuardedWait(bool* frameDestroyed, bool* reached) {
    // A local of the coroutine lives in its frame, so its destructor runs both when the body
    // finishes and when the suspended frame is destroyed. The separate flag reached tells the two
    // apart.
    FrameSentinel sentinel{frameDestroyed};
    co_await engine::Wait(0.5f);
    *reached = true;
}

TEST_F(SequenceTest, DestroyingTheOwnerWhileSuspendedDropsTheSequence) {
    GameObject* owner = GameObject::Create("owner");
    auto* component = owner->AddComponent<Host>();
    bool frameDestroyed = false, reached = false;
    component->StartCoroutine(GuardedWait(&frameDestroyed, &reached));
    ASSERT_EQ(engine::Sequences::Count(), 1);

    GameObject::Destroy(owner);
    world.Step();
    EXPECT_TRUE(frameDestroyed);
    // Runs well past the 0.5 s wait, to show that the dropped sequence does not resume when its
    // time would have come.
    world.StepSeconds(1.0f);
    EXPECT_FALSE(reached);
    EXPECT_EQ(engine::Sequences::Count(), 0);
}

Sequence DeactivateSelf(GameObject* self, bool* finishedStep, bool* resumedLater) {
    co_await engine::Wait(0);
    self->SetActive(false);
    *finishedStep = true;  // the running step completes; the next wait is where it ends
    co_await engine::Wait(0);
    *resumedLater = true;
}

TEST_F(SequenceTest, ASequenceThatDeactivatesItsObjectEndsCleanly) {
    bool finishedStep = false, resumedLater = false;
    host->StartCoroutine(DeactivateSelf(host->gameObject(), &finishedStep, &resumedLater));
    world.Step();
    EXPECT_TRUE(finishedStep);
    EXPECT_FALSE(host->gameObject()->activeSelf());
    // The second wait was reached with the object inactive, so the sequence was removed there
    // instead of being queued.
    EXPECT_EQ(engine::Sequences::Count(), 0);

    // Activating the object again does not bring the ended sequence back.
    host->gameObject()->SetActive(true);
    world.Step(3);
    EXPECT_FALSE(resumedLater);
}

Sequence Inner(std::vector<std::string>* log) {
    log->push_back("inner before wait");
    co_await engine::Wait(0);
    log->push_back("inner after wait");
}

Sequence Outer(engine::Component* owner, std::vector<std::string>* log) {
    // Waiting first makes the rest run while sequences are being resumed, so that Inner is started
    // from inside that phase and not from the test.
    co_await engine::Wait(0);
    owner->StartCoroutine(Inner(log));
    log->push_back("outer after start");
}

TEST_F(SequenceTest, ASequenceStartedFromARunningOneRunsToItsFirstWaitAtOnce) {
    std::vector<std::string> log;
    host->StartCoroutine(Outer(host, &log));
    world.Step();
    // Inner's first entry comes before Outer's because StartCoroutine runs the new body up to its
    // wait before it returns. The third entry is absent: a wait of 0 begun in this phase is not
    // resumed in the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"inner before wait", "outer after start"}));
    world.Step();
    EXPECT_EQ(log.back(), "inner after wait");
}

Sequence Throws(bool* before) {
    *before = true;
    // The wait moves the throw out of StartCoroutine and into a later frame step, where the other
    // sequence is being served too.
    co_await engine::Wait(0);
    throw std::runtime_error("bad content");
}

TEST_F(SequenceTest, AnExceptionEndsOnlyItsOwnSequence) {
    bool before = false;
    long other = -1;
    host->StartCoroutine(Throws(&before));
    host->StartCoroutine(RecordResume(engine::Wait(0.1f), &other));
    engine::Log::SetQuiet(true);
    world.StepSeconds(0.2f);
    engine::Log::SetQuiet(false);
    EXPECT_TRUE(before);
    EXPECT_NE(other, -1);
    EXPECT_EQ(engine::Sequences::Count(), 0);
}

}  // namespace

namespace {

// The idle loop sleeps until the earliest wait comes due, in real seconds.
TEST_F(SequenceTest, SecondsToNextResumeIsTheEarliestWaitInRealTime) {
    // The list of sequences is static, so it is emptied to make sure that nothing waits.
    engine::Sequences::Clear();
    EXPECT_TRUE(std::isinf(engine::Sequences::SecondsToNextResume())) << "nothing waits";
    long a = -1, b = -1, c = -1;
    Time::timeScale = 0.5f;
    host->StartCoroutine(RecordResume(engine::Wait(1.0f), &a));          // 2 s at half speed
    host->StartCoroutine(RecordResume(engine::WaitRealtime(1.5f), &b));  // 1.5 s
    // No frame is stepped in this test, so the waits keep their full length and only the time
    // scale changes the answer: here the smaller of 2 and 1.5.
    EXPECT_NEAR(engine::Sequences::SecondsToNextResume(), 1.5, 1e-9);
    Time::timeScale = 0;  // a paused game's wait never comes due by itself
    EXPECT_NEAR(engine::Sequences::SecondsToNextResume(), 1.5, 1e-9);
    Time::timeScale = 1;
    // At full speed the scaled wait takes 1 s of real time and comes due before the real-time one.
    EXPECT_NEAR(engine::Sequences::SecondsToNextResume(), 1.0, 1e-9);
    host->StartCoroutine(RecordResume(engine::Wait(0), &c));
    EXPECT_EQ(engine::Sequences::SecondsToNextResume(), 0) << "a next-frame wait keeps the loop running";
}

}  // namespace
