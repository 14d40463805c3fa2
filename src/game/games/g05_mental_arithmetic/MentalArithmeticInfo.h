#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// Mental arithmetic, game 5.
const GameInfo& MentalArithmeticInfo();

}  // namespace game
