#pragma once
// A horizontal slider: a value between minValue and maxValue (whole numbers if asked),
// set from code or by pressing and dragging along the slider. The fill rectangle grows
// from the left to the value (its anchorMax.x follows it) and the handle sits at the value.
#include "engine/core/Component.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // Each re-clamps the value (and notifies when that changes it).
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);
    void SetRange(float minValue, float maxValue);

    float value() const { return value_; }
    void SetValue(float value, bool notify = true);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized, bool notify = true);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }

    GameObject* fillRect = nullptr;
    GameObject* handleRect = nullptr;
    Listeners<float> onValueChanged;

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

protected:
    void Awake() override;

private:
    float Constrain(float value) const;
    void SetFromPointer(Vec2 canvasPoint);
    void UpdateVisuals();

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    bool interactable_ = true;
};

}  // namespace engine
