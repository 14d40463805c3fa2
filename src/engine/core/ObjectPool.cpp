/*
 * Grows a list of factory-made objects whose own active flag doubles as the free mark, so handing
 * out is a scan.
 */
#include "engine/core/ObjectPool.h"

namespace engine {

ObjectPool::ObjectPool(Factory objectTemplate, int initialSize, GameObject* parent)
    : objectTemplate_(std::move(objectTemplate)), parent_(parent) {
    for (int i = 0; i < initialSize; ++i) CreateObject()->SetActive(false);
}

GameObject* ObjectPool::CreateObject() {
    GameObject* object = objectTemplate_(parent_);
    instantiatedObjects_.push_back(object);
    return object;
}

GameObject* ObjectPool::GetObject() {
    for (GameObject* object : instantiatedObjects_) {
        // An object shown under a hidden parent still counts as taken, because only its own flag
        // is read.
        if (!object->activeSelf()) return object;
    }
    return CreateObject();
}

void ObjectPool::ReturnAllObjectsToPool() {
    for (GameObject* object : instantiatedObjects_) {
        object->SetActive(false);
        if (object->parent() != parent_) object->SetParent(parent_);
    }
}

}  // namespace engine
