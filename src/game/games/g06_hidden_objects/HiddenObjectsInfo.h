#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// The hidden-object search, game 6.
const GameInfo& HiddenObjectsInfo();

}  // namespace game
