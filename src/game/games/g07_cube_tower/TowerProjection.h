#pragma once
// The tower seen through a perspective camera, as flat polygons: a camera above and in
// front of the tower looks at its middle; the tower turns about its vertical axis. Faces
// that look away or touch a neighbouring cube are left out, the rest come back to front
// (painter's order) with a shade from a light above, so the top reads lightest and the
// sides darker. No widget here: the view component draws what this returns.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "game/games/g07_cube_tower/TowerRules.h"

namespace game {

struct TowerFace {
    std::array<engine::Vec2, 4> corners;  // canvas units
    int material = -1;                     // -1: the ground plate, -2: its front edge
    float shade = 1;                       // 0..1, multiplies the material's colour
};

class TowerProjection {
public:
    float yawDegrees = TowerRules::kRestYaw;
    float fovDegrees = 19;       // vertical, over the whole canvas height
    float elevationDegrees = 30;  // how far above the tower the camera looks down from
    float canvasHeight = 720;
    float unitsPerCube = 82;      // the tower's size on screen at the fov of a 16:9 screen

    // The faces to draw, farthest first, around `centre` (canvas units).
    std::vector<TowerFace> Project(const Tower& tower, engine::Vec2 centre) const;
};

}  // namespace game
