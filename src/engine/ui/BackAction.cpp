#include "engine/ui/BackAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

// Depth-first in drawing order: a later find is drawn above an earlier one.
void Collect(GameObject* object, BackAction*& best) {
    if (!object->activeInHierarchy() || object->IsDestroyPending()) return;
    if (auto* action = object->GetComponent<BackAction>(); action && action->enabled()) {
        if (!best || action->level >= best->level) best = action;
    }
    for (const auto& child : object->children()) Collect(child.get(), best);
}

}  // namespace

BackAction* AddBackAction(GameObject* object, int level, std::function<void()> onBack) {
    auto* action = object->AddComponent<BackAction>();
    action->level = level;
    action->onBack = std::move(onBack);
    return action;
}

bool HandleBack() {
    BackAction* best = nullptr;
    if (Scene* scene = SceneManager::Current()) Collect(scene->root(), best);
    if (Scene* persistent = SceneManager::Persistent()) Collect(persistent->root(), best);
    if (!best) return false;
    if (best->onBack) {
        // The handler may destroy the object; keep the function alive while it runs.
        auto run = best->onBack;
        run();
    }
    return true;
}

}  // namespace engine
