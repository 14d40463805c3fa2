#pragma once
// Press and release callbacks for an object, for widgets that act on the press itself
// (a press-and-hold button) rather than on a click.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class PointerTrigger : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    std::function<void()> onDown;
    std::function<void()> onUp;
    void OnPointerDown(const PointerEvent&) override {
        if (onDown) onDown();
    }
    void OnPointerUp(const PointerEvent&) override {
        if (onUp) onUp();
    }
};

}  // namespace engine
