#pragma once
#include "engine/core/GameObject.h"

namespace game {

// The two-shapes game's template: the target card with its two pictures, the board grid
// (its cards are made at first activation, by difficulty), the countdown bar and the
// cover, wired.
engine::GameObject* BuildTwoShapesTemplate(engine::GameObject* parent);

}  // namespace game
