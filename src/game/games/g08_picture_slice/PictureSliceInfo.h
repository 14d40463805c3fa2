#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// Picture slice, game 8.
const GameInfo& PictureSliceInfo();

}  // namespace game
