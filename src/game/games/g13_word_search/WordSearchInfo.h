#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// The word search, game 13.
const GameInfo& WordSearchInfo();

}  // namespace game
