#pragma once
#include "engine/core/GameObject.h"

namespace game {

// The picture slice's template: the sample card with its filled image, the board with
// its grid and the card model, the countdown bar and the game's cover, with its
// controller wired.
engine::GameObject* BuildPictureSliceTemplate(engine::GameObject* parent);

}  // namespace game
