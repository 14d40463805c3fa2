/*
 * Switches its object off in the first update that finds the Animator beside it no longer playing.
 */
#include "game/games/g12_memory_grid/PassOnce.h"

#include "engine/core/GameObject.h"
#include "engine/fx/Animator.h"

namespace game {

void PassOnce::Update() {
    auto* animator = GetComponent<engine::Animator>();
    if (animator && !animator->IsPlaying()) gameObject()->SetActive(false);
}

}  // namespace game
