#pragma once
// The chrome a game screen keeps over every board: the back button at the top-left corner,
// the help (or the survival's hearts) at the top-right, and the countdown bar between them;
// and the one rule a board keeps with it. The mode scenes place their buttons here, the
// game template places its bar here, and the board fit keeps what a player presses on a
// board out of these rectangles at every window shape.
#include <vector>

#include "engine/core/Math.h"

namespace game::chrome {

inline constexpr float kEdge = 24;                 // a screen's margin
inline constexpr float kButtonInset = 56;          // from the top corner to the button's outer corner
inline constexpr float kButtonSize = 64;
inline constexpr float kGap = 8;                   // between the chrome and what may be pressed
inline constexpr float kBarHeight = 18;
inline constexpr float kBarTop = 56;
inline constexpr float kBarWidth = 900;            // at most; a narrow canvas gives it less

// On a canvas of this size, in canvas units; on a phone the top bar is scaled up with its
// frame, and these follow it.
engine::Rect BackButton(engine::Vec2 canvas);
engine::Rect HelpButton(engine::Vec2 canvas);
engine::Rect CountdownBar(engine::Vec2 canvas);
std::vector<engine::Rect> All(engine::Vec2 canvas);

// Where a board's pressable parts may lie: either below the buttons, the canvas's width, or
// between the buttons, from just under the bar. The board fit takes whichever keeps the
// board larger.
engine::Rect BelowButtons(engine::Vec2 canvas);
engine::Rect BetweenButtons(engine::Vec2 canvas);

}  // namespace game::chrome
