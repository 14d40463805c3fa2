#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// Most frequent number, game 3.
const GameInfo& G3_NumbersInfo();

}  // namespace game
