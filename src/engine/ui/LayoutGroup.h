#pragma once
// What the layout groups share: padding, the alignment of the laid-out block inside the
// group's rectangle, and placing a child in its slot.
//
// A child is placed only when its slot changes (the group's size, the children, the
// settings), not on every walk of the canvas: between two changes the child's own motion
// (a card's shake from its animator) shows instead of being put back every frame.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct RectOffset {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class LayoutGroup : public LayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

protected:
    // Active children, in hierarchy order: the ones a layout places.
    std::vector<GameObject*> ActiveChildren() const;
    // Share (0, 0.5 or 1) of the free space that goes before the block, along x and y.
    Vec2 AlignmentShare() const;
    // The size the child has now inside a parent of parentSize (its anchors may stretch).
    static Vec2 CurrentSize(const GameObject* child, Vec2 parentSize);
    // Puts the child's rectangle at slot.x/y (from the top-left of the group's rectangle)
    // with slot's size. The child keeps its pivot, so it still scales about its centre.
    // Writes only what differs, and nothing when the slot is the one it had last time.
    void PlaceChild(GameObject* child, const Rect& slot);
    // Drops the memory of children that are no longer placed (call after placing all).
    void EndPlacement();

private:
    struct Placed {
        Ref<GameObject> child;
        Rect slot;
        bool seen = false;
    };
    std::vector<Placed> placed_;
};

}  // namespace engine
