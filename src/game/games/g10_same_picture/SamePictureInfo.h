#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// Same picture, game 10.
const GameInfo& SamePictureInfo();

}  // namespace game
