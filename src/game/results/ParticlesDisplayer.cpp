/*
 * Moves the particle element to a given point, if one is linked.
 */
#include "game/results/ParticlesDisplayer.h"

#include "engine/core/Transform.h"

namespace game {

void ParticlesDisplayer::MoveToPosition(engine::Vec2 position) {
    if (imageTransform) imageTransform->SetWorldPosition(position);
}

}  // namespace game
