#pragma once
#include "engine/core/GameObject.h"

namespace game {

// The picture-detail template: the sample card with its picture and the eight spot
// markers over it, the board with its grid and the card model (a picture clipped to its
// card), the countdown bar and the game's cover, with its controller wired.
engine::GameObject* BuildPictureDetailTemplate(engine::GameObject* parent);

}  // namespace game
