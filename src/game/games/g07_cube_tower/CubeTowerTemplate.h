#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {

// The cube tower's template: the tower in its turning zone with the slider and its hint
// arrows, the grid of twelve picture cells, the countdown bar and the game's cover, with
// its controller wired.
engine::GameObject* BuildCubeTowerTemplate(engine::GameObject* parent);

// The cube colours.
const std::vector<engine::Color>& CubeMaterials();

}  // namespace game
