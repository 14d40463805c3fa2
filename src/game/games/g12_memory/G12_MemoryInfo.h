#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// Memory grid, game 12.
const GameInfo& G12_MemoryInfo();

}  // namespace game
