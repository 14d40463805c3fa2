#pragma once
// The service's workers: a fixed number of threads and a bounded queue of requests that
// wait for one. A request that finds the queue full is refused at once rather than
// waiting in memory. Shut-down lets every queued and running request finish.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

class BoundedThreadPool {
public:
    BoundedThreadPool(size_t threads, size_t queueLimit);
    ~BoundedThreadPool();
    BoundedThreadPool(const BoundedThreadPool&) = delete;
    BoundedThreadPool& operator=(const BoundedThreadPool&) = delete;

    // False, and fn dropped, when the queue is full or the pool is shutting down.
    bool TryEnqueue(std::function<void()> fn);
    void Shutdown();

private:
    void Work();

    const size_t queueLimit_;
    std::mutex mutex_;
    std::condition_variable hasWork_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace server
