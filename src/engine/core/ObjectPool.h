#pragma once
// A reuse pool of objects made alike (cells of a grid, entries of a list): an object is
// free while it is inactive; the pool hands out its free objects in creation order and
// never shrinks, so a screen that is filled anew makes no objects it made before.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class ObjectPool {
public:
    // Makes one copy of the pooled object under the given parent.
    using Factory = std::function<GameObject*(GameObject* parent)>;

    ObjectPool() = default;
    ObjectPool(Factory objectTemplate, int initialSize, GameObject* parent);

    GameObject* CreateObject();
    // The first inactive object, else a new one; the caller activates it.
    GameObject* GetObject();
    void ReturnAllObjectsToPool();
    const std::vector<GameObject*>& instantiatedObjects() const { return instantiatedObjects_; }

private:
    Factory objectTemplate_;
    std::vector<GameObject*> instantiatedObjects_;
    GameObject* parent_ = nullptr;
};

}  // namespace engine
