#pragma once
#include "engine/core/Scene.h"

namespace game {

// The scene "PracticeGame": the game menu, the game zone, the cover, the help layer, the
// practice results and the two exit buttons.
void BuildPracticeScene(engine::Scene& scene);

}  // namespace game
