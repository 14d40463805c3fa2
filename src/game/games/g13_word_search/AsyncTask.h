#pragma once
// A one-shot worker: runs a task on a thread of its own and delivers its result on the
// main thread, from the per-frame step of a top-level "AsyncTask" object that is destroyed
// once it has delivered. Leaving the scene destroys the object first: then no call is made.
#include <any>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/core/Component.h"

namespace game::wordsearch {

struct TaskInfo {
    bool isDone = false;  // read and written only under isDoneLock
    std::mutex isDoneLock;
    std::any result;  // written by the worker before it sets isDone
};

class AsyncTask : public engine::Component {
public:
    using Task = std::function<std::any()>;
    using Callback = std::function<void(std::any)>;

    static AsyncTask* Start(Task task, Callback onFinishedCallback);
    void Run(Task task, Callback onFinishedCallback);

    // Whether a task's result is waiting for the next frame (tests).
    bool IsDone() const;

protected:
    void Update() override;

private:
    // Shared with the worker, which may outlive this object when the scene is left.
    std::shared_ptr<TaskInfo> taskInfo;
    Callback onFinishedCallback;
    bool delivered_ = false;
};

}  // namespace game::wordsearch
