#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// Matching, game 2.
const GameInfo& G2_CoincidirInfo();

}  // namespace game
