#pragma once
#include "engine/core/GameObject.h"

namespace game {

// The arithmetic game's template: the equation row, four answer buttons, the countdown
// bar and the game's cover, with its controller wired.
engine::GameObject* BuildMentalArithmeticTemplate(engine::GameObject* parent);

}  // namespace game
