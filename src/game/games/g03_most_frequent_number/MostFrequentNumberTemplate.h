#pragma once
#include "engine/core/GameObject.h"

namespace game {

// The most-frequent-number game's template: the dark panel of 54 number cells (those
// beyond the difficulty's panel stay hidden), the five answer buttons, the countdown bar
// and the cover, wired.
engine::GameObject* BuildMostFrequentNumberTemplate(engine::GameObject* parent);

}  // namespace game
