#pragma once
#include "game/core/GameCatalogue.h"

namespace game {

// Picture sequences, game 0: the IQ test at easy leaves it out.
const GameInfo& PictureSequencesInfo();

}  // namespace game
