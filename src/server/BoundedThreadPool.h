#pragma once
// The service's workers: a fixed number of threads and a bounded queue of accepted
// connections. When the queue is full the accepting thread waits, so a flood of clients
// queues in the kernel's listen backlog instead of in memory. Shut-down lets every queued
// and running connection finish.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

namespace server {

class BoundedThreadPool : public httplib::TaskQueue {
public:
    BoundedThreadPool(size_t threads, size_t queueLimit);
    ~BoundedThreadPool() override;

    void enqueue(std::function<void()> fn) override;
    void shutdown() override;

private:
    void Work();

    const size_t queueLimit_;
    std::mutex mutex_;
    std::condition_variable hasWork_;
    std::condition_variable hasRoom_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace server
