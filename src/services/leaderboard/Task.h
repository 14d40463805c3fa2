#pragma once
// The asynchronous result of a database request, shaped like the hosted client's tasks.
//
// A Task is a cheap handle on shared state: the backend completes it on its worker thread
// through a TaskCompletionSource, and callers attach continuations before or after that
// moment from any thread. Every copy (and every queued continuation) keeps the state
// alive, so a reply that reaches the main thread after its backend is gone still finds
// valid state.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/MainThread.h"

namespace services {

template <class T>
class TaskCompletionSource;

template <class T>
class Task {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

public:
    using Continuation = std::function<void(const Task&)>;

    bool IsCompleted() const {
        std::lock_guard lock(state_->mutex);
        return state_->completed;
    }
    // Finished with an error. A task that is still running is neither faulted nor successful.
    bool IsFaulted() const {
        std::lock_guard lock(state_->mutex);
        return state_->completed && state_->faulted;
    }
    bool IsSuccessful() const {
        std::lock_guard lock(state_->mutex);
        return state_->completed && !state_->faulted;
    }
    // The error text of a faulted task, else "".
    std::string Error() const {
        std::lock_guard lock(state_->mutex);
        return state_->error;
    }
    // The value of a successful task; a default value while running or after a failure.
    template <class U = T>
    requires(!std::is_void_v<U>) const U& Result() const {
        static const U empty{};
        std::lock_guard lock(state_->mutex);
        // Once completed the value is never written again, so the reference stays valid.
        return state_->completed && !state_->faulted ? state_->value : empty;
    }

    // Runs continuation once the task has finished, on the thread that finishes it, or at
    // once on the calling thread when it already has. Prefer ContinueWithOnMainThread for
    // anything that touches the game.
    void OnFinished(Continuation continuation) const {
        {
            std::lock_guard lock(state_->mutex);
            if (!state_->completed) {
                state_->continuations.push_back(std::move(continuation));
                return;
            }
        }
        continuation(*this);
    }

private:
    friend class TaskCompletionSource<T>;

    struct State {
        mutable std::mutex mutex;
        bool completed = false;
        bool faulted = false;
        std::string error;
        Stored value{};
        std::vector<Continuation> continuations;
    };

    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

// The producing side of a Task. The first completion wins; later ones are ignored.
template <class T>
class TaskCompletionSource {
    using State = typename Task<T>::State;

public:
    TaskCompletionSource() : state_(std::make_shared<State>()) {}

    Task<T> GetTask() const { return Task<T>(state_); }

    template <class U = T>
    requires(!std::is_void_v<U>) void SetResult(U value) {
        Finish([&](State& state) { state.value = std::move(value); });
    }
    template <class U = T>
    requires std::is_void_v<U>
    void SetResult() {
        Finish([](State&) {});
    }
    void SetError(std::string error) {
        Finish([&](State& state) {
            state.faulted = true;
            state.error = std::move(error);
        });
    }

    static Task<T> Failed(std::string error) {
        TaskCompletionSource source;
        source.SetError(std::move(error));
        return source.GetTask();
    }

private:
    template <class Fill>
    void Finish(Fill&& fill) {
        std::vector<typename Task<T>::Continuation> continuations;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->completed) return;
            fill(*state_);
            state_->completed = true;
            continuations.swap(state_->continuations);
        }
        // Outside the lock: a continuation may read the task or attach another one.
        const Task<T> task(state_);
        for (auto& continuation : continuations) continuation(task);
    }

    std::shared_ptr<State> state_;
};

// Runs callback on the engine's main thread (through MainThread::Post, so at the next
// drain at the earliest) after task has finished, successfully or not. The callback
// receives the finished task.
template <class T, class Callback>
void ContinueWithOnMainThread(const Task<T>& task, Callback&& callback) {
    task.OnFinished([callback = std::function<void(const Task<T>&)>(
                         std::forward<Callback>(callback))](const Task<T>& finished) {
        engine::MainThread::Post([callback, finished] { callback(finished); });
    });
}

}  // namespace services
