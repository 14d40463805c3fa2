#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// Picture reveal, game 4.
const GameInfo& PictureRevealInfo();

}  // namespace game
