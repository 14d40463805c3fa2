#pragma once
#include "engine/core/GameObject.h"

namespace game {

// The memory grid's template: the board with its grid layout, the card model, the
// cover that passes over the board while the marks go, the countdown bar and the game's
// cover, with its controller wired.
engine::GameObject* BuildMemoryGridTemplate(engine::GameObject* parent);

}  // namespace game
