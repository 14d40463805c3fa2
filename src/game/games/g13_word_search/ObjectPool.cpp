/*
 * Keeps every object it makes in one list and uses the active flag alone to tell free from taken,
 * so handing out is a scan and returning is a switch-off.
 */
#include "game/games/g13_word_search/ObjectPool.h"

namespace game::wordsearch {

ObjectPool::ObjectPool(Factory objectTemplate, int initialSize, engine::GameObject* parent)
    : objectTemplate_(std::move(objectTemplate)), parent_(parent) {
    for (int i = 0; i < initialSize; ++i) CreateObject()->SetActive(false);
}

engine::GameObject* ObjectPool::CreateObject() {
    engine::GameObject* object = objectTemplate_(parent_);
    instantiatedObjects_.push_back(object);
    return object;
}

engine::GameObject* ObjectPool::GetObject() {
    for (engine::GameObject* object : instantiatedObjects_) {
        // Nothing is marked as taken here: a second call before the caller activates the object
        // returns the same one.
        if (!object->activeSelf()) return object;
    }
    return CreateObject();
}

void ObjectPool::ReturnAllObjectsToPool() {
    for (engine::GameObject* object : instantiatedObjects_) {
        object->SetActive(false);
        if (object->parent() != parent_) object->SetParent(parent_);
    }
}

}  // namespace game::wordsearch
