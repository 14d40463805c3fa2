#pragma once
// The one rule every board keeps with the chrome: what a player can press on it lies clear
// of the back and help buttons and of the countdown bar, at every window shape. A board
// laid out for the reference canvas that reaches into the chrome is scaled down about the
// canvas's centre and moved just enough to fit; one that keeps clear is left as it is. The
// game's bar stays in the chrome and its cover still covers the canvas.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

struct BoardPlacement {
    float scale = 1;
    engine::Vec2 shift{0, 0};  // canvas units, after scaling about the canvas's centre
};

// Where a board whose pressable parts span `parts` goes on a canvas of this size: the
// smallest change that brings `parts` inside one of the chrome's board areas.
BoardPlacement PlaceBoard(const engine::Rect& parts, engine::Vec2 canvas);

// The canvas rectangles of what a player can press under root (active, taking pointer
// events through a handler on it or above it), less `skip` and what lies under it. A
// surface behind the board that takes every miss on the field is not a part.
std::vector<engine::Rect> PressableRects(engine::GameObject* root, const engine::GameObject* skip);

// Puts root's board at rest, measures it (parts: the canvas rectangles a player presses on
// it) and places root by PlaceBoard; bar and cover (either may be null) are placed back
// over the chrome's bar and the whole canvas. root must have a parent that fills the
// canvas (a game zone).
void FitBoard(engine::GameObject* root, engine::GameObject* bar, engine::GameObject* cover,
              const std::function<std::vector<engine::Rect>()>& parts);

}  // namespace game
