#pragma once
// An on/off switch (the menu's help option). A click flips it; its check mark object is
// shown exactly while it is on.
#include "engine/core/Component.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;

class Toggle : public Component, public IPointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    // notify = false changes the state and the look without calling the listeners (a screen
    // loading a stored setting into its toggle).
    void SetIsOn(bool value, bool notify = true);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);

    GameObject* graphic = nullptr;     // the check mark
    Graphic* targetGraphic = nullptr;  // dimmed while not interactable; defaults to this object's graphic
    Listeners<bool> onValueChanged;

    void OnPointerClick(const PointerEvent& e) override;

protected:
    void Awake() override;

private:
    void ApplyLook();
    bool isOn_ = false;
    bool interactable_ = true;
};

}  // namespace engine
