#pragma once
// Opacity and input for a whole subtree (a fading layer, a dimmed menu).
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    CanvasGroup() : Component(CanvasRole::Group) {}
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable = true;
    bool blocksRaycasts = true;

private:
    float alpha_ = 1;
};

// Clips the drawing and the pointer hits of its children to its rectangle.
class RectMask : public Component {
public:
    RectMask() : Component(CanvasRole::Mask) {}
};

// A layout controller places the children of its object before they are drawn or hit.
class LayoutController : public Component {
public:
    LayoutController() : Component(CanvasRole::Layout) {}
    virtual void ApplyLayout(const Rect& localRect) = 0;
};

}  // namespace engine
