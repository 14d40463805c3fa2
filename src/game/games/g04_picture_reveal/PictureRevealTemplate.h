#pragma once
#include "engine/core/GameObject.h"

namespace game {

// The picture-reveal game's template: the hidden picture under a grid of 36 cover
// tiles, six option cards, the countdown bar and the cover, wired.
engine::GameObject* BuildPictureRevealTemplate(engine::GameObject* parent);

}  // namespace game
