#pragma once
// Timed sequences: C++20 coroutines that wait between their steps.
//
//   Sequence PictureSequencesGame::FinishRepetition() {
//       co_await Wait(0.25f);        // scaled game time: stands still at timeScale 0
//       loadingLayer->SetActive(true);
//       ...
//   }
//   StartCoroutine(FinishRepetition());
//
// A sequence runs at once up to its first wait, then is resumed by the scheduler in the
// "sequences" phase of a frame (or after rendering, for EndOfFrame). It ends with its owner
// component: destroyed, or its object deactivated.
#include "engine/platform/Coroutine.h"
#include <exception>
#include <utility>

namespace engine {

class Component;

enum class WaitClock { NextFrame, Scaled, Realtime, EndOfFrame };

class Sequence {
public:
    struct promise_type {
        WaitClock clock = WaitClock::NextFrame;
        double until = 0.0;   // on the clock's own time line
        long afterFrame = 0;  // never resumes in the frame it suspended in

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

struct WaitAwaiter {
    WaitClock clock;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Scaled game time. Wait(0) resumes on the next frame.
inline WaitAwaiter Wait(float seconds) { return {seconds > 0 ? WaitClock::Scaled : WaitClock::NextFrame, seconds}; }
// Unscaled time: runs on while the game is paused.
inline WaitAwaiter WaitRealtime(float seconds) { return {WaitClock::Realtime, seconds}; }
// Resumes in this frame, after rendering (screenshots read the finished frame here).
inline WaitAwaiter EndOfFrame() { return {WaitClock::EndOfFrame, 0.0}; }

// The scheduler, driven by the main loop and by components.
class Sequences {
public:
    static void Start(Component* owner, Sequence sequence);
    static void StopAll(const Component* owner);
    static int RunningCount(const Component* owner);
    static void RunFramePhase();      // resumes NextFrame, Scaled and Realtime waits
    static void RunEndOfFramePhase();  // resumes EndOfFrame waits
    static void Clear();               // drops every sequence (scene teardown, tests)
    static int Count();
    // Real seconds until the next wait may resume: 0 when one resumes on the next frame,
    // infinity when none waits (a scaled wait at time scale 0 never comes due by itself).
    static double SecondsToNextResume();
};

}  // namespace engine
