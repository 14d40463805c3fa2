#pragma once
// Work that must not block a frame runs on a worker (engine/platform/Worker) and posts its
// result here; the main loop drains the queue once a frame, before the updates, so every
// reply touches screens and fields on the main thread only.
#include <functional>

namespace engine {

class MainThread {
public:
    // Thread-safe: may be called from any thread.
    static void Post(std::function<void()> task);
    // Main thread only: runs every task posted so far, in order. Returns how many ran.
    static int Drain();
    // Main thread only: drops pending tasks (a test tearing down its world).
    static void Clear();
    static bool IsMainThread();
    // Marks the calling thread as the main thread (the application does this at start).
    static void BindToCurrentThread();

    // Jobs whose result the main thread is waiting for (thread-safe; a Worker whose frames
    // wait for it counts its jobs here). A run with a fixed
    // step races through game time when it has nothing to draw; while a worker runs, the
    // loop gives it real time instead, so that a slow machine replays what a fast one does.
    static void BeginWork();
    static void EndWork();
    static int WorkInProgress();
    // Called (on the posting thread) after every Post: the main loop sets it to wake from
    // its idle wait, so a worker's reply is not left waiting for the next wake-up.
    static void SetWakeUp(void (*wakeUp)());
};

}  // namespace engine
