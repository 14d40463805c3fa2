#pragma once
#include "engine/core/GameObject.h"

namespace game {

// The matching game's template: two facing zones (their cards are made at first
// activation, by difficulty), the countdown bar and the cover, wired.
engine::GameObject* BuildMatchingTemplate(engine::GameObject* parent);

}  // namespace game
