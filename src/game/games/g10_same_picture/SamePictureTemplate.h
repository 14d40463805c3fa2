#pragma once
#include "engine/core/GameObject.h"

namespace game {

// The same-picture game's template: the sample card, the board grid (its cards are made
// at first activation, by difficulty), the countdown bar and the cover, wired.
engine::GameObject* BuildSamePictureTemplate(engine::GameObject* parent);

}  // namespace game
