#pragma once
// The listeners of one widget event (a toggle's new value, a field's submitted text).
// Invoke runs a copy of the list: a listener may add listeners, load a scene or destroy
// the widget without pulling the list from under the loop.
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Listeners {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int Count() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& l : copy) l(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
