#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// Two shapes, game 1.
const GameInfo& G1_2ShapesInfo();

}  // namespace game
