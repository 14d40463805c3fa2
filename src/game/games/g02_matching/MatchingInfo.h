#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// Matching, game 2.
const GameInfo& MatchingInfo();

}  // namespace game
