/*
 * Fits an object over the safe area at one uniform scale: For does the arithmetic, Place stores
 * and applies it, and Apply goes on to Arrange when shape or size differs from the last recorded.
 */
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

ScreenFrame::Placement ScreenFrame::For(Vec2 canvasSize, const Rect& safe) {
    Placement p;
    p.portrait = PortraitCanvas(canvasSize);
    const Vec2 reference = p.portrait ? kPortraitReference : kLandscapeReference;
    // The smaller ratio keeps the whole reference inside: a portrait safe area of 900 x 2000 gives
    // min(2, 2.5) = 2, so size is 450 x 1000. The floor avoids dividing by zero.
    p.scale = std::max(1e-3f, std::min(safe.width / reference.x, safe.height / reference.y));
    p.size = {safe.width / p.scale, safe.height / p.scale};
    p.origin = {safe.x, safe.y};
    return p;
}

void ScreenFrame::Place() {
    const Rect canvas = Transform::CanvasRect();
    const Rect safe = Transform::SafeArea();
    const Placement p = For({canvas.width, canvas.height}, safe);
    portrait_ = p.portrait;
    scale_ = p.scale;
    size_ = p.size;
    transform()->layoutScale = true;
    transform()->PlaceOver(safe, scale_);
}

void ScreenFrame::Arrange() {
    Place();
    // Recorded before the callback, so an Apply made inside it does not recurse.
    arranged_ = true;
    arrangedPortrait_ = portrait_;
    arrangedSize_ = size_;
    if (onArrange) onArrange(*this);
    // The backdrops inside follow at once, not a frame later.
    for (FillsWindow* fill : gameObject()->GetComponentsInChildren<FillsWindow>(true)) fill->Apply();
}

void ScreenFrame::Apply() {
    Place();
    // Leaves arranged_ untouched, so a callback set later still gets its first call.
    if (!onArrange) return;
    if (!arranged_ || arrangedPortrait_ != portrait_ || arrangedSize_ != size_) Arrange();
}

}  // namespace engine
