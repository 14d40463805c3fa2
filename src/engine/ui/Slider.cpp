/*
 * Keeps a value within a range and moves the fill and handle to match. New values, ranges and
 * pointer positions all end in SetValue, which constrains, stores, updates the visuals and then
 * notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::Awake() { UpdateVisuals(); }

void Slider::SetMinValue(float value) { SetRange(value, max_); }
void Slider::SetMaxValue(float value) { SetRange(min_, value); }

void Slider::SetWholeNumbers(bool value) {
    whole_ = value;
    SetValue(value_);
}

void Slider::SetRange(float minValue, float maxValue) {
    min_ = minValue;
    max_ = maxValue;
    SetValue(value_);
}

float Slider::Constrain(float v) const {
    // A reversed range (min above max) is a slider that runs the other way.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return whole_ ? std::round(v) : v;
}

void Slider::SetValue(float v, bool notify) {
    // NaN differs even from itself, so once stored it would count as a change on each call.
    if (std::isnan(v)) return;
    v = Constrain(v);
    const bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, since a new range moves it: 5 sits at 0.5 in 0..10 but at
    // 0.25 in 0..20.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

// An empty range reads as 0 instead of dividing by zero.
float Slider::normalizedValue() const { return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_); }

void Slider::SetNormalizedValue(float normalized, bool notify) {
    SetValue(min_ + (max_ - min_) * std::clamp(normalized, 0.0f, 1.0f), notify);
}

void Slider::OnPointerDown(const PointerEvent& e) { SetFromPointer(e.position); }
void Slider::OnDrag(const PointerEvent& e) { SetFromPointer(e.position); }

void Slider::SetFromPointer(Vec2 p) {
    if (!interactable_) return;
    const Rect r = transform()->WorldRect();
    if (r.width <= 0) return;
    SetNormalizedValue((p.x - r.x) / r.width);
}

void Slider::UpdateVisuals() {
    const float n = std::clamp(normalizedValue(), 0.0f, 1.0f);
    if (fillRect) {
        Transform& t = *fillRect->transform();
        if (t.anchorMax.x != n) t.SetAnchors(t.anchorMin, {n, t.anchorMax.y});
    }
    if (handleRect) {
        Transform& t = *handleRect->transform();
        // Both x anchors move together, so the handle keeps its width while the fill stretches.
        if (t.anchorMin.x != n || t.anchorMax.x != n) t.SetAnchors({n, t.anchorMin.y}, {n, t.anchorMax.y});
    }
}

}  // namespace engine
