#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// Memory grid, game 12.
const GameInfo& MemoryGridInfo();

}  // namespace game
