#pragma once
// A reuse pool of screen objects: an object is free while it is inactive; the pool hands
// out its free objects in creation order and never shrinks.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"

namespace game::wordsearch {

class ObjectPool {
public:
    // Makes one copy of the pooled object under the given parent.
    using Factory = std::function<engine::GameObject*(engine::GameObject* parent)>;

    ObjectPool() = default;
    ObjectPool(Factory objectTemplate, int initialSize, engine::GameObject* parent);

    engine::GameObject* CreateObject();
    // The first inactive object, else a new one; the caller activates it.
    engine::GameObject* GetObject();
    void ReturnAllObjectsToPool();
    const std::vector<engine::GameObject*>& instantiatedObjects() const { return instantiatedObjects_; }

private:
    Factory objectTemplate_;
    std::vector<engine::GameObject*> instantiatedObjects_;
    engine::GameObject* parent_ = nullptr;
};

}  // namespace game::wordsearch
