#pragma once
#include <functional>

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

// An invisible surface that calls back on a press: the field behind the objects.
class PressSurface : public engine::Graphic, public engine::IPointerDownHandler {
public:
    std::function<void()> onPress;
    void Draw(engine::DrawContext&, const engine::Rect&) override {}
    uint64_t LookHash() const override { return kLookOfNothing; }
    void OnPointerDown(const engine::PointerEvent&) override {
        if (onPress) onPress();
    }
};

}  // namespace game
