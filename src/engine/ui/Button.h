#pragma once
// A pressable widget: runs its listeners on a click while interactable. Pressed, it
// shrinks a little (0.96); not interactable, it dims its graphic.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // Runs the listeners as a click would (automation taps go through the event system instead).
    void Invoke();
    Graphic* targetGraphic = nullptr;
    bool scaleWhenPressed = true;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void ApplyTint();
    void ReleaseScale();
    std::vector<std::function<void()>> listeners_;
    bool interactable_ = true;
    bool pressed_ = false;
    Vec2 restScale_{1, 1};
    Vec2 pressedScale_{1, 1};
};

}  // namespace engine
