#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// Mental arithmetic, game 5.
const GameInfo& G5_MathInfo();

}  // namespace game
