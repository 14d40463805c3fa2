#include "engine/platform/Worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#if defined(__linux__)
#include <pthread.h>
#endif

namespace engine {

struct Worker::Queue {
    std::string name;
    std::shared_ptr<WorkItem::Count> count = std::make_shared<WorkItem::Count>();
    bool keepsThread = false;
    std::mutex mutex;              // the jobs and the two flags below
    std::condition_variable wake;  // a job was queued, or stop
    std::deque<std::shared_ptr<WorkItem>> jobs;
    // The thread takes jobs. One that ends when the queue runs dry clears it before it
    // completes its last job, and then touches nothing under the mutex: a job given from
    // then on starts a new thread.
    bool threadRunning = false;
    bool stopping = false;
    // The thread's handle, apart: a new thread is started without the jobs' mutex held, so
    // that its first step never waits for the thread that started it.
    std::mutex handleMutex;
    std::thread thread;

    // Without the jobs' mutex held, once threadRunning is set for it.
    void StartThread() {
        std::lock_guard guard(handleMutex);
        if (thread.joinable()) thread.join();  // one that has left its loop
        thread = std::thread([this] { Loop(); });
    }

    void Loop() {
#if defined(__linux__)
        // Seen in a debugger and in top; the system keeps 15 characters.
        pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
#endif
        for (;;) {
            std::shared_ptr<WorkItem> item;
            bool last = false;
            {
                std::unique_lock lock(mutex);
                if (keepsThread) wake.wait(lock, [&] { return stopping || !jobs.empty(); });
                if (stopping || jobs.empty()) {
                    threadRunning = false;
                    return;
                }
                item = std::move(jobs.front());
                jobs.pop_front();
            }
            const bool taken = item->Take();
            if (taken) item->Run();
            if (!keepsThread) {
                std::lock_guard lock(mutex);
                last = jobs.empty();
                if (last) threadRunning = false;
            }
            if (taken) item->CompleteOnWorker();
            if (last) return;
        }
    }
};

Worker::Worker(std::string name, Frames frames, Idle idle) : queue_(std::make_unique<Queue>()) {
    queue_->name = std::move(name);
    queue_->count->framesWait = frames == Frames::Wait;
    queue_->keepsThread = idle == Idle::KeepThread;
}

Worker::~Worker() { Stop(); }

void Worker::Submit(const std::shared_ptr<WorkItem>& item) {
    if (!item || item->count_ || item->state_.load() != WorkItem::kQueued) return;
    item->count_ = queue_->count;
    queue_->count->Add();
    bool start = false;
    {
        std::lock_guard lock(queue_->mutex);
        queue_->jobs.push_back(item);
        start = !queue_->stopping && !queue_->threadRunning;
        if (start) queue_->threadRunning = true;
    }
    if (start) queue_->StartThread();
    else queue_->wake.notify_one();
}

std::shared_ptr<WorkItem> Worker::Submit(std::function<void()> job) {
    auto item = std::make_shared<WorkItem>(std::move(job));
    Submit(item);
    return item;
}

void Worker::Finish() {
    // Every job given is done, taken back or dropped once none is pending.
    std::atomic<int>& pending = queue_->count->pending;
    for (int left = pending.load(); left > 0; left = pending.load()) pending.wait(left);
    // A thread that has left is reaped here, where the caller waits anyway, rather than by
    // the next Submit.
    std::thread left;
    {
        std::lock_guard guard(queue_->handleMutex);
        std::lock_guard lock(queue_->mutex);
        if (!queue_->threadRunning) left = std::move(queue_->thread);
    }
    if (left.joinable()) left.join();
}

void Worker::Stop() {
    std::deque<std::shared_ptr<WorkItem>> dropped;
    {
        std::lock_guard lock(queue_->mutex);
        queue_->stopping = true;
        dropped.swap(queue_->jobs);
    }
    queue_->wake.notify_all();
    for (auto& item : dropped) item->Cancel();
    {
        std::lock_guard guard(queue_->handleMutex);
        if (queue_->thread.joinable()) queue_->thread.join();
    }
    bool restart = false;
    {
        std::lock_guard lock(queue_->mutex);
        queue_->stopping = false;
        // Given while it stopped: they still run.
        restart = !queue_->jobs.empty();
        queue_->threadRunning = restart;
    }
    if (restart) queue_->StartThread();
}

int Worker::Pending() const { return queue_->count->pending.load(); }

const std::string& Worker::Name() const { return queue_->name; }

}  // namespace engine
