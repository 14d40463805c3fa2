/*
 * Searches the current scene afresh on each call and returns the first host whose HostKind
 * matches, so no pointer outlives a scene.
 */
#include "game/core/GameHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace game {

GameHost* GameHost::Find(Kind kind) {
    engine::Scene* scene = engine::SceneManager::Current();
    if (!scene) return nullptr;
    for (GameHost* host : scene->FindObjectsOfType<GameHost>()) {
        if (host->HostKind() == kind) return host;
    }
    return nullptr;
}

}  // namespace game
