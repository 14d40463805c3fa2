#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// Most frequent number, game 3.
const GameInfo& MostFrequentNumberInfo();

}  // namespace game
