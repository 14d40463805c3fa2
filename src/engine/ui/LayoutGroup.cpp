/*
 * Gives layout groups their shared steps: gather the active children, measure them and write each
 * slot into a transform. A pass calls PlaceChild for its children and then EndPlacement. The slots
 * kept in placed_ from the last pass let an unchanged child go untouched.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/Redraw.h"

namespace engine {

std::vector<GameObject*> LayoutGroup::ActiveChildren() const {
    std::vector<GameObject*> out;
    for (auto& child : gameObject()->children()) {
        if (child->activeSelf()) out.push_back(child.get());
    }
    return out;
}

// The enum runs three to a row: MiddleRight is 5, so 5 % 3 = 2 and 5 / 3 = 1 give {1, 0.5}.
Vec2 LayoutGroup::AlignmentShare() const {
    const int a = static_cast<int>(childAlignment);
    return {(a % 3) * 0.5f, (a / 3) * 0.5f};
}

Vec2 LayoutGroup::CurrentSize(const GameObject* child, Vec2 parentSize) {
    Rect r = child->transform()->LocalRectIn(Rect{0, 0, parentSize.x, parentSize.y});
    return {r.width, r.height};
}

void LayoutGroup::PlaceChild(GameObject* child, const Rect& slot) {
    auto it = std::find_if(placed_.begin(), placed_.end(), [child](const Placed& p) { return p.child.Get() == child; });
    if (it != placed_.end()) {
        // Marked before the early return, or EndPlacement would forget a child that did not move.
        it->seen = true;
        if (it->slot == slot) return;
        it->slot = slot;
    } else {
        placed_.push_back({Ref<GameObject>(child), slot, true});
    }
    Transform& t = *child->transform();
    const Vec2 topLeft{0, 0};
    if (t.anchorMin != topLeft || t.anchorMax != topLeft) t.SetAnchors(topLeft, topLeft);
    t.SetAnchoredPosition({slot.x + t.pivot.x * slot.width, slot.y + t.pivot.y * slot.height});
    t.SetSize({slot.width, slot.height});
}

void LayoutGroup::EndPlacement() {
    std::erase_if(placed_, [](const Placed& p) { return !p.seen || !p.child; });
    for (auto& p : placed_) p.seen = false;
}

}  // namespace engine
