#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// Water colours in test tubes, game 9.
const GameInfo& G9_WaterColorInfo();

}  // namespace game
