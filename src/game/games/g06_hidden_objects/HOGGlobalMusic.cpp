/*
 * Keeps a single tagged music object across scene loads: Awake removes a newcomer, Start makes the
 * survivor persistent.
 */
#include "game/games/g06_hidden_objects/HOGGlobalMusic.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace game {

int HOGGlobalMusic::CountTagged(const std::string& tag) {
    int count = 0;
    std::vector<const engine::GameObject*> stack;
    for (engine::Scene* scene : {engine::SceneManager::Current(), engine::SceneManager::Persistent()}) {
        stack.assign(1, scene->root());
        while (!stack.empty()) {
            const engine::GameObject* o = stack.back();
            stack.pop_back();
            if (o != scene->root() && o->activeInHierarchy() && !o->IsDestroyPending() && o->tag() == tag) ++count;
            for (auto& child : o->children()) stack.push_back(child.get());
        }
    }
    return count;
}

void HOGGlobalMusic::Awake() {
    // The count includes this object if it is active and tagged, so two means another was there
    // before it.
    if (CountTagged(musicTag) >= 2) engine::GameObject::Destroy(gameObject());
}

void HOGGlobalMusic::Start() {
    // One that Awake marked for destruction must not be carried into later scenes.
    if (!gameObject()->IsDestroyPending()) engine::SceneManager::DontDestroyOnLoad(gameObject());
}

}  // namespace game
