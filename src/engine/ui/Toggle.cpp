/*
 * The click and both setters store the new state, then ApplyLook pushes it to the check mark and
 * tint, skipping either one if it is null.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyLook();
}

void Toggle::SetIsOn(bool value, bool notify) {
    // Compared before isOn_ is overwritten, so listeners hear only real changes.
    const bool changed = isOn_ != value;
    isOn_ = value;
    ApplyLook();  // also when unchanged: the check mark may have been wired after Awake
    if (changed && notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    ApplyLook();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (interactable_) SetIsOn(!isOn_);
}

void Toggle::ApplyLook() {
    if (graphic) graphic->SetActive(isOn_);
    if (targetGraphic) targetGraphic->SetTint(interactable_ ? Color::White() : Color(0.86f, 0.86f, 0.88f, 1.0f));
}

}  // namespace engine
