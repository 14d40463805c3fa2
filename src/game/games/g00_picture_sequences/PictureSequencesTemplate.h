#pragma once
#include "engine/core/GameObject.h"

namespace game {

// The picture-sequence game's template: the question card, six answer cards, the
// countdown bar and the game's cover, with its controller wired.
engine::GameObject* BuildPictureSequencesTemplate(engine::GameObject* parent);

}  // namespace game
