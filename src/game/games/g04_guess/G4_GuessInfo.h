#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// Picture reveal, game 4.
const GameInfo& G4_GuessInfo();

}  // namespace game
