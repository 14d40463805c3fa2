#include "engine/ui/ScreenFrame.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/FillsWindow.h"

namespace engine {

ScreenFrame* ScreenFrame::Of(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent()) {
        if (auto* frame = o->GetComponent<ScreenFrame>()) return frame;
    }
    return nullptr;
}

void ScreenFrame::Place() {
    const Rect canvas = Transform::CanvasRect();
    const Rect safe = Transform::SafeArea();
    portrait_ = PortraitCanvas({canvas.width, canvas.height});
    const Vec2 reference = portrait_ ? kPortraitReference : kLandscapeReference;
    scale_ = std::max(1e-3f, std::min(safe.width / reference.x, safe.height / reference.y));
    size_ = {safe.width / scale_, safe.height / scale_};
    transform()->layoutScale = true;
    transform()->PlaceOver(safe, scale_);
}

void ScreenFrame::Arrange() {
    Place();
    arranged_ = true;
    arrangedPortrait_ = portrait_;
    arrangedSize_ = size_;
    if (onArrange) onArrange(*this);
    // The backdrops inside follow at once, not a frame later.
    for (FillsWindow* fill : gameObject()->GetComponentsInChildren<FillsWindow>(true)) fill->Apply();
}

void ScreenFrame::Apply() {
    Place();
    if (!onArrange) return;
    if (!arranged_ || arrangedPortrait_ != portrait_ || arrangedSize_ != size_) Arrange();
}

}  // namespace engine
