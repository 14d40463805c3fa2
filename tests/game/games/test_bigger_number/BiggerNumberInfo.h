#pragma once
// A game that exists only in the test binary, as a new game would be added: this folder
// and one line where the tests register their games. It takes the first index after the
// app's games, brings its own texts and icon, and is then covered as every game is (the
// contract over every game, the catalogue's checks, the practice menu).
#include "game/core/GameCatalogue.h"

namespace game {

GameInfo BiggerNumberInfo(int index);

}  // namespace game
