/*
 * Passes jobs from callers to long-lived threads through one queue, guarded by mutex_ together
 * with the stopping_ flag. Workers take jobs from the front in order of arrival and leave only
 * when the flag is set and the queue is empty.
 */
#include "server/BoundedThreadPool.h"

namespace server {

BoundedThreadPool::BoundedThreadPool(size_t threads, size_t queueLimit) : queueLimit_(queueLimit ? queueLimit : 1) {
    for (size_t i = 0; i < (threads ? threads : 1); ++i) threads_.emplace_back([this] { Work(); });
}

BoundedThreadPool::~BoundedThreadPool() { Shutdown(); }

bool BoundedThreadPool::TryEnqueue(std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || queue_.size() >= queueLimit_) return false;
        queue_.push_back(std::move(fn));
    }
    hasWork_.notify_one();
    return true;
}

void BoundedThreadPool::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && threads_.empty()) return;
        stopping_ = true;
    }
    hasWork_.notify_all();
    // Joined without the mutex, which the workers need to finish. A job must not call this, or its
    // thread would join itself.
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
        }
        // Run outside the lock, so other workers and callers carry on. An exception leaving a job
        // would end the process.
        job();
    }
}

}  // namespace server
