#pragma once
// A player at the keyboard with their eyes on a board's cursor: arrows towards a point
// until the cursor is within half a step of it.
#include <SDL.h>

#include <cmath>

#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyTarget.h"

namespace gametest {

// False when the cursor cannot get there (a board's edge, or arrows that move nothing).
inline bool SteerTo(const engine::KeyTarget& board, engine::Vec2 point, int maxKeys = 400) {
    for (int i = 0; i < maxKeys; ++i) {
        const engine::Vec2 at = board.CursorPoint(), step = board.CursorStep();
        if (step.x <= 0 || step.y <= 0) return false;
        const float dx = (point.x - at.x) / step.x, dy = (point.y - at.y) / step.y;
        if (std::fabs(dx) <= 0.5f && std::fabs(dy) <= 0.5f) return true;
        int key = std::fabs(dx) > 0.5f ? (dx > 0 ? SDLK_RIGHT : SDLK_LEFT) : (dy > 0 ? SDLK_DOWN : SDLK_UP);
        engine::EventSystem::Instance().Key(key);
        const engine::Vec2 now = board.CursorPoint();
        if (now.x == at.x && now.y == at.y) return false;
    }
    return false;
}

}  // namespace gametest
