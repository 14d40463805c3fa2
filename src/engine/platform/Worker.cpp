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
    std::mutex mutex;
    std::condition_variable wake;  // a job was queued, or stop
    std::condition_variable idle;  // the queue ran empty
    std::deque<std::shared_ptr<WorkItem>> jobs;
    bool running = false;  // a job is in hand
    bool stopping = false;
    std::thread thread;

    // With the mutex held.
    void StartThread() {
        if (thread.joinable()) return;
        thread = std::thread([this] { Loop(); });
    }

    void Loop() {
#if defined(__linux__)
        // Seen in a debugger and in top; the system keeps 15 characters.
        pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
#endif
        for (;;) {
            std::shared_ptr<WorkItem> item;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [&] { return stopping || !jobs.empty(); });
                if (stopping) return;
                item = std::move(jobs.front());
                jobs.pop_front();
                running = true;
            }
            item->RunOnWorker();
            item.reset();
            {
                std::lock_guard lock(mutex);
                running = false;
                if (jobs.empty()) idle.notify_all();
            }
        }
    }
};

Worker::Worker(std::string name, Frames frames) : queue_(std::make_unique<Queue>()) {
    queue_->name = std::move(name);
    queue_->count->framesWait = frames == Frames::Wait;
}

Worker::~Worker() { Stop(); }

void Worker::Submit(const std::shared_ptr<WorkItem>& item) {
    if (!item || item->count_ || item->state_.load() != WorkItem::kQueued) return;
    item->count_ = queue_->count;
    queue_->count->Add();
    {
        std::lock_guard lock(queue_->mutex);
        queue_->jobs.push_back(item);
        if (!queue_->stopping) queue_->StartThread();
    }
    queue_->wake.notify_one();
}

std::shared_ptr<WorkItem> Worker::Submit(std::function<void()> job) {
    auto item = std::make_shared<WorkItem>(std::move(job));
    Submit(item);
    return item;
}

void Worker::Finish() {
    std::unique_lock lock(queue_->mutex);
    queue_->idle.wait(lock, [&] { return (queue_->jobs.empty() && !queue_->running) || !queue_->thread.joinable(); });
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
    if (queue_->thread.joinable()) queue_->thread.join();
    std::lock_guard lock(queue_->mutex);
    queue_->stopping = false;
    queue_->idle.notify_all();
    // Given while it stopped: they still run.
    if (!queue_->jobs.empty()) queue_->StartThread();
}

int Worker::Pending() const { return queue_->count->pending.load(); }

const std::string& Worker::Name() const { return queue_->name; }

}  // namespace engine
