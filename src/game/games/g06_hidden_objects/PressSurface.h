#pragma once
#include <functional>

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

// An invisible surface that calls back on a press: the field behind the objects.
class PressSurface : public engine::Graphic, public engine::IPointerDownHandler {
public:
    std::function<void(engine::Vec2 canvasPoint)> onPress;
    void Draw(engine::DrawContext&, const engine::Rect&) override {}
    uint64_t LookHash() const override { return kLookOfNothing; }
    void OnPointerDown(const engine::PointerEvent& e) override {
        if (onPress) onPress(e.position);
    }
};

}  // namespace game
