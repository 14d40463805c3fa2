#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// Picture detail, game 11.
const GameInfo& PictureDetailInfo();

}  // namespace game
