#include "engine/ui/Button.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Button::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    ApplyTint();
}

void Button::ApplyTint() {
    if (targetGraphic) targetGraphic->SetTint(interactable_ ? Color::White() : Color(0.86f, 0.86f, 0.88f, 1.0f));
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!interactable_ || pressed_) return;
    pressed_ = true;
    if (scaleWhenPressed) {
        restScale_ = transform()->localScale;
        pressedScale_ = restScale_ * 0.96f;
        transform()->SetLocalScale(pressedScale_);
    }
}

void Button::ReleaseScale() {
    Transform& t = *transform();
    // If something else scaled the button while it was held (an animator's pulse), undo
    // only the press, not that change.
    if (t.localScale == pressedScale_) t.SetLocalScale(restScale_);
    else t.SetLocalScale({t.localScale.x / 0.96f, t.localScale.y / 0.96f});
}

void Button::OnPointerUp(const PointerEvent&) {
    if (!pressed_) return;
    pressed_ = false;
    if (scaleWhenPressed) ReleaseScale();
}

void Button::OnDisable() {
    if (pressed_) {
        pressed_ = false;
        if (scaleWhenPressed) ReleaseScale();
    }
}

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable_) Invoke();
}

void Button::Invoke() {
    // A listener may load a scene or destroy this button: run a copy.
    auto listeners = listeners_;
    for (auto& l : listeners) l();
}

}  // namespace engine
