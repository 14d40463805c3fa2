#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// Two shapes, game 1.
const GameInfo& TwoShapesInfo();

}  // namespace game
