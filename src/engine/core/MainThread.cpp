/*
 * Hands work from other threads to the main thread through a queue guarded by gMutex, and counts
 * running workers in an atomic.
 */
#include "engine/core/MainThread.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
std::thread::id gMainId = std::this_thread::get_id();
std::atomic<int> gWork{0};
std::atomic<void (*)()> gWakeUp{nullptr};
}  // namespace

void MainThread::BeginWork() { gWork.fetch_add(1); }
void MainThread::EndWork() { gWork.fetch_sub(1); }
int MainThread::WorkInProgress() { return gWork.load(); }

void MainThread::Post(std::function<void()> task) {
    {
        std::lock_guard lock(gMutex);
        gQueue.push_back(std::move(task));
    }
    // Called after the lock is released, so the woken thread can take the queue at once.
    if (auto wakeUp = gWakeUp.load()) wakeUp();
}

void MainThread::SetWakeUp(void (*wakeUp)()) { gWakeUp = wakeUp; }

int MainThread::Drain() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(gMutex);
        // Swapping lets the tasks run unlocked: a task may call Post without deadlock, and what it
        // posts waits for the next Drain.
        tasks.swap(gQueue);
    }
    for (auto& task : tasks) task();
    return static_cast<int>(tasks.size());
}

void MainThread::Clear() {
    std::lock_guard lock(gMutex);
    gQueue.clear();
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == gMainId; }
void MainThread::BindToCurrentThread() { gMainId = std::this_thread::get_id(); }

}  // namespace engine
