#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// Water colours in test tubes, game 9.
const GameInfo& WaterColoursInfo();

}  // namespace game
