/*
 * Start creates an object with this component, and Run launches a detached thread that shares only
 * a TaskInfo with it. The thread stores its result and then sets isDone under the lock. Update
 * polls that flag, hands the result to the callback once and destroys the object.
 */
#include "game/games/g13_word_search/AsyncTask.h"

#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"

namespace game::wordsearch {

AsyncTask* AsyncTask::Start(Task task, Callback onFinishedCallback) {
    engine::GameObject* object = engine::GameObject::Create("AsyncTask");
    auto* runner = object->AddComponent<AsyncTask>();
    runner->Run(std::move(task), std::move(onFinishedCallback));
    return runner;
}

void AsyncTask::Run(Task task, Callback callback) {
    onFinishedCallback = std::move(callback);
    taskInfo = std::make_shared<TaskInfo>();
    engine::MainThread::BeginWork();
    // The thread captures its own reference to the TaskInfo and not this, so it never touches the
    // component.
    std::thread([info = taskInfo, task = std::move(task)] {
        std::any result = task();
        {
            std::lock_guard<std::mutex> lock(info->isDoneLock);
            info->result = std::move(result);
            info->isDone = true;
        }
        engine::MainThread::EndWork();
    }).detach();
}

bool AsyncTask::IsDone() const {
    if (!taskInfo) return false;
    std::lock_guard<std::mutex> lock(taskInfo->isDoneLock);
    return taskInfo->isDone;
}

void AsyncTask::Update() {
    if (delivered_ || !IsDone()) return;
    delivered_ = true;
    std::any result;
    {
        // The lock is held only for the move, so the callback runs without it.
        std::lock_guard<std::mutex> lock(taskInfo->isDoneLock);
        result = std::move(taskInfo->result);
    }
    if (onFinishedCallback) onFinishedCallback(std::move(result));
    engine::GameObject::Destroy(gameObject());
}

}  // namespace game::wordsearch
