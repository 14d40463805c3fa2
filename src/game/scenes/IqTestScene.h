#pragma once
#include "engine/core/Scene.h"

namespace game {

// The scene "TestGame": the game zone, the mode's cover, the help layer, the results
// layer, the exit button and the music.
void BuildIqTestScene(engine::Scene& scene);

}  // namespace game
