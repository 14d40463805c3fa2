#pragma once
#include "engine/core/Scene.h"

namespace game {

// The scene "SurvivalGame": the extra-life offer, the game zone, the heart, the cover,
// the results layer, the exit button and the music.
void BuildSurvivalScene(engine::Scene& scene);

}  // namespace game
