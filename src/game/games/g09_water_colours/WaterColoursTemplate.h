#pragma once
#include "engine/core/GameObject.h"

namespace game {

// The water-colour template: the sample tube on its card, the board of tubes with its
// grid, the tube model, the countdown bar and the game's cover, with its controller wired.
engine::GameObject* BuildWaterColoursTemplate(engine::GameObject* parent);

}  // namespace game
