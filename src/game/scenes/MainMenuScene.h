#pragma once
#include "engine/core/Scene.h"

namespace game {

// The scene "MainMenu".
void BuildMainMenuScene(engine::Scene& scene);

}  // namespace game
