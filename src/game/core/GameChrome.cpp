#include "game/core/GameChrome.h"

#include <algorithm>

namespace game::chrome {

engine::Rect BackButton(engine::Vec2) { return {kButtonInset, kButtonInset, kButtonSize, kButtonSize}; }

engine::Rect HelpButton(engine::Vec2 canvas) {
    return {canvas.x - kButtonInset - kButtonSize, kButtonInset, kButtonSize, kButtonSize};
}

engine::Rect CountdownBar(engine::Vec2 canvas) {
    const float room = canvas.x - 2 * (kButtonInset + kButtonSize + 2 * kGap);
    const float width = std::clamp(room, 0.0f, kBarWidth);
    return {(canvas.x - width) / 2, kBarTop, width, kBarHeight};
}

std::vector<engine::Rect> All(engine::Vec2 canvas) { return {BackButton(canvas), HelpButton(canvas), CountdownBar(canvas)}; }

engine::Rect BelowButtons(engine::Vec2 canvas) {
    const float top = kButtonInset + kButtonSize + kGap;
    return {kEdge, top, canvas.x - 2 * kEdge, canvas.y - top - kEdge};
}

engine::Rect BetweenButtons(engine::Vec2 canvas) {
    const float side = kButtonInset + kButtonSize + kGap;
    const float top = kBarTop + kBarHeight + kGap;
    return {side, top, canvas.x - 2 * side, canvas.y - top - kEdge};
}

}  // namespace game::chrome
