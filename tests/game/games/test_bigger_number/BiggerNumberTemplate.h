#pragma once
#include "engine/core/GameObject.h"

namespace game {

// The game's object tree under parent: the common parts and two number cards.
engine::GameObject* BuildBiggerNumberTemplate(engine::GameObject* parent);

}  // namespace game
