#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// Cube tower, game 7.
const GameInfo& CubeTowerInfo();

}  // namespace game
