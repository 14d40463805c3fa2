/*
 * Moves a job between its states with atomic exchanges, so that a worker and a caller who wants
 * the result now cannot both run it. Whoever wins the change to running calls Run, then Complete.
 */
#include "engine/platform/WorkItem.h"

#include "engine/core/MainThread.h"

namespace engine {

void WorkItem::Count::Add() {
    pending.fetch_add(1);
    if (framesWait) MainThread::BeginWork();
}

void WorkItem::Count::Remove() {
    if (framesWait) MainThread::EndWork();
    pending.fetch_sub(1);
    pending.notify_all();  // Worker::Finish waits for none
}

void WorkItem::Run() {
    if (!job_) return;
    job_();
    // What the function holds (often the caller's state) goes with the run.
    job_ = nullptr;
}

// A cancelled item that Finish runs later comes here twice; the exchange lets only the first call
// lower the count.
void WorkItem::Settle() {
    if (!settled_.exchange(true) && count_) count_->Remove();
}

void WorkItem::Complete() {
    state_.store(kDone, std::memory_order_release);
    state_.notify_all();
    Settle();
}

bool WorkItem::Take() {
    int queued = kQueued;
    return state_.compare_exchange_strong(queued, kRunning);
}

void WorkItem::CompleteOnWorker() {
    Complete();
    OnDoneOnWorker();
}

void WorkItem::Finish() {
    for (;;) {
        int state = state_.load(std::memory_order_acquire);
        if (state == kDone) return;
        if (state == kRunning) {
            state_.wait(kRunning, std::memory_order_acquire);
            continue;
        }
        // Reached when queued or cancelled. Losing the race, or a spurious failure, goes round to
        // read the state again.
        if (state_.compare_exchange_weak(state, kRunning)) {
            Run();
            Complete();
            return;
        }
    }
}

bool WorkItem::Cancel() {
    int state = kQueued;
    if (state_.compare_exchange_strong(state, kCancelled)) {
        Settle();
        return true;
    }
    // The failed exchange left the actual state here, so cancelling twice answers true both times.
    return state == kCancelled;
}

void WorkItem::Wait() const {
    while (state_.load(std::memory_order_acquire) == kRunning) state_.wait(kRunning, std::memory_order_acquire);
}

}  // namespace engine
