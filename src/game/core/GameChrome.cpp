#include "game/core/GameChrome.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/ScreenFrame.h"

namespace game::chrome {

namespace {

// The mode scenes' top bar is a screen frame of its own: on a phone its buttons are scaled
// up with it. The canvas's own safe area when asked about the canvas now, else the whole.
engine::ScreenFrame::Placement TopBarFrame(engine::Vec2 canvas) {
    const engine::Rect now = engine::Transform::CanvasRect();
    const bool current = now.width == canvas.x && now.height == canvas.y;
    return engine::ScreenFrame::For(canvas, current ? engine::Transform::SafeArea() : engine::Rect{0, 0, canvas.x, canvas.y});
}

}  // namespace

engine::Rect BackButton(engine::Vec2 canvas) {
    return TopBarFrame(canvas).ToCanvas({kButtonInset, kButtonInset, kButtonSize, kButtonSize});
}

engine::Rect HelpButton(engine::Vec2 canvas) {
    const auto frame = TopBarFrame(canvas);
    return frame.ToCanvas({frame.size.x - kButtonInset - kButtonSize, kButtonInset, kButtonSize, kButtonSize});
}

engine::Rect CountdownBar(engine::Vec2 canvas) {
    const auto frame = TopBarFrame(canvas);
    const float room = frame.size.x - 2 * (kButtonInset + kButtonSize + 2 * kGap);
    const float width = std::clamp(room, 0.0f, kBarWidth);
    return frame.ToCanvas({(frame.size.x - width) / 2, kBarTop, width, kBarHeight});
}

std::vector<engine::Rect> All(engine::Vec2 canvas) { return {BackButton(canvas), HelpButton(canvas), CountdownBar(canvas)}; }

engine::Rect BelowButtons(engine::Vec2 canvas) {
    const float top = BackButton(canvas).yMax() + kGap;
    return {kEdge, top, canvas.x - 2 * kEdge, canvas.y - top - kEdge};
}

engine::Rect BetweenButtons(engine::Vec2 canvas) {
    const float side = BackButton(canvas).xMax() + kGap;
    const float top = CountdownBar(canvas).yMax() + kGap;
    return {side, top, canvas.x - 2 * side, canvas.y - top - kEdge};
}

}  // namespace game::chrome
