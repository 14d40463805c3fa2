/*
 * Runs queued jobs on a fixed set of threads: enqueue blocks while the queue is full, Work takes
 * jobs in order of arrival, and shutdown lets the queue drain before joining.
 */
#include "server/BoundedThreadPool.h"

namespace server {

BoundedThreadPool::BoundedThreadPool(size_t threads, size_t queueLimit) : queueLimit_(queueLimit ? queueLimit : 1) {
    for (size_t i = 0; i < (threads ? threads : 1); ++i) threads_.emplace_back([this] { Work(); });
}

BoundedThreadPool::~BoundedThreadPool() { shutdown(); }

void BoundedThreadPool::enqueue(std::function<void()> fn) {
    std::unique_lock lock(mutex_);
    hasRoom_.wait(lock, [this] { return stopping_ || queue_.size() < queueLimit_; });
    queue_.push_back(std::move(fn));
    hasWork_.notify_one();
}

void BoundedThreadPool::shutdown() {
    {
        std::lock_guard lock(mutex_);
        // A second call, such as the destructor's after an explicit shutdown, finds the threads
        // joined and returns.
        if (stopping_ && threads_.empty()) return;
        stopping_ = true;
    }
    hasWork_.notify_all();
    hasRoom_.notify_all();
    for (auto& thread : threads_) thread.join();
    threads_.clear();
}

void BoundedThreadPool::Work() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            hasWork_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and nothing left to finish
            job = std::move(queue_.front());
            queue_.pop_front();
            hasRoom_.notify_one();
        }
        // Run outside the lock, so that other workers and enqueue go on during a long job.
        job();
    }
}

}  // namespace server
