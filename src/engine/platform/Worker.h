#pragma once
// The one way work leaves the main thread: a named worker with a thread of its own that
// runs its jobs one after another, in the order given. A job replies to the game through
// MainThread::Post (or its WorkItem's OnDoneOnWorker), so that every reply touches screens
// and fields on the main thread; the caller can also take a job back (WorkItem::Finish,
// Cancel). A worker whose results frames wait for (a label's picture, a word-search
// board) counts its jobs in MainThread's work in progress, so that a fixed-step run gives
// them real time instead of racing past them.
//
// The thread starts with the first job. By default it ends when the queue runs dry and a
// later job starts a new one, which suits work that comes now and then (the sounds, a
// board); a worker whose thread holds what it has made ready for its jobs (the text
// worker's fonts) keeps it until Stop. This file and its .cpp are the one place a target
// without threads replaces.
#include <memory>
#include <string>

#include "engine/platform/WorkItem.h"

namespace engine {

class Worker {
public:
    enum class Frames { DoNotWait, Wait };
    enum class Idle { EndThread, KeepThread };

    explicit Worker(std::string name, Frames frames = Frames::DoNotWait, Idle idle = Idle::EndThread);
    // Stops: what is queued is dropped, the job under way finishes.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Any thread: queues the job behind the others. An item that is not queued any more
    // (done, cancelled, or given to a worker before) is not taken.
    void Submit(const std::shared_ptr<WorkItem>& item);
    std::shared_ptr<WorkItem> Submit(std::function<void()> job);

    // Not from its own jobs: waits until every job given so far has run, been taken back or
    // been dropped (and for a thread that has ended to be gone).
    void Finish();
    // Drops the jobs not started (they read as cancelled), waits for the one under way and
    // ends the thread; a later Submit starts a new one.
    void Stop();

    // Jobs given and not yet done or cancelled (any thread).
    int Pending() const;
    const std::string& Name() const;

private:
    struct Queue;
    std::unique_ptr<Queue> queue_;
};

}  // namespace engine
