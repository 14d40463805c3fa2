#pragma once
// One job for a Worker, with the state its caller reads: queued, running, done or
// cancelled. The caller keeps it and may still need it at once: Finish runs it on the
// calling thread when nobody has started it, or waits for the run under way; Cancel tells
// the worker to skip it. A job with a result of its own derives from it (a text label's
// picture); any other is a function (Worker::Submit makes the item).
#include <atomic>
#include <functional>
#include <memory>

namespace engine {

class WorkItem {
public:
    WorkItem() = default;
    explicit WorkItem(std::function<void()> job) : job_(std::move(job)) {}
    virtual ~WorkItem() = default;
    WorkItem(const WorkItem&) = delete;
    WorkItem& operator=(const WorkItem&) = delete;

    // The work, on whichever thread takes it; by default the function given. Call Finish
    // rather than Run to run it: Run alone leaves it queued.
    virtual void Run();

    // Any thread.
    bool Done() const { return state_.load(std::memory_order_acquire) == kDone; }
    bool Cancelled() const { return state_.load(std::memory_order_acquire) == kCancelled; }
    // Done when this returns: run here if nobody has started it (a cancelled item too), else
    // waited for.
    void Finish();
    // Not wanted any more: the worker skips it if it has not started. True when it will not
    // run (a later Finish still runs it); false when it is running or done.
    bool Cancel();
    // Waits while it runs elsewhere; then it is done, or it never started.
    void Wait() const;

protected:
    // Called on the worker's thread right after the item is done there, with everything it
    // wrote visible to Done(): where a reply to the main thread goes (MainThread::Post).
    virtual void OnDoneOnWorker() {}

private:
    friend class Worker;
    static constexpr int kQueued = 0, kRunning = 1, kDone = 2, kCancelled = 3;

    // What a worker counts for the items it holds; shared, so that an item may outlive it.
    struct Count {
        std::atomic<int> pending{0};
        bool framesWait = false;  // counted in MainThread's work in progress as well
        void Add();
        void Remove();
    };

    // The worker's turn: Take claims it (false when it was cancelled or taken back), and
    // CompleteOnWorker follows the run.
    bool Take();
    void CompleteOnWorker();
    void Complete();
    // Once per item, when it is done or cancelled: the worker's count goes down.
    void Settle();

    std::function<void()> job_;
    std::atomic<int> state_{kQueued};
    std::atomic<bool> settled_{false};
    std::shared_ptr<Count> count_;  // set when a worker takes it
};

}  // namespace engine
