#pragma once
#include "engine/core/GameObject.h"

namespace game {

// The results layer of the scored modes (hidden; the mode shows it at the end).
engine::GameObject* BuildResultsLayer(engine::GameObject* parent);

}  // namespace game
