#pragma once
// The tap area of a hidden copy: an invisible square around the copy's circle collider.
// A press inside the circle is a tap on the copy; one in the square's corners goes to
// onOutside with its point, which counts it by what is drawn there.
#include <functional>

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

class CopyTapArea : public engine::Graphic, public engine::IPointerDownHandler {
public:
    std::function<void(engine::Vec2 canvasPoint)> onOutside;
    void Draw(engine::DrawContext&, const engine::Rect&) override {}
    uint64_t LookHash() const override { return kLookOfNothing; }
    void OnPointerDown(const engine::PointerEvent& e) override;
};

}  // namespace game
