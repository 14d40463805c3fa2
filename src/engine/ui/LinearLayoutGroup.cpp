/*
 * Computes the slots of a row or column in two loops: the first settles sizes and the total
 * length, the second walks a cursor along the line and hands each slot to PlaceChild. The total
 * has to come first because alignment shifts the whole line by its free space.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

namespace engine {

void LinearLayoutGroup::ApplyLayout(const Rect& localRect) {
    const std::vector<GameObject*> children = ActiveChildren();
    const int n = static_cast<int>(children.size());
    // Placement still ends here, so slots of children now gone are forgotten, and the division by
    // n below never meets zero.
    if (n == 0) {
        EndPlacement();
        return;
    }
    const Vec2 inner{localRect.width - padding.left - padding.right, localRect.height - padding.top - padding.bottom};
    const Vec2 share = AlignmentShare();
    // Work along the line as "main" and across it as "cross", then map back to x and y.
    const float mainLength = vertical_ ? inner.y : inner.x;
    const float crossLength = vertical_ ? inner.x : inner.y;
    const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    const float mainShare = vertical_ ? share.y : share.x;
    const float crossShare = vertical_ ? share.x : share.y;
    const float mainStart = vertical_ ? padding.top : padding.left;
    const float crossStart = vertical_ ? padding.left : padding.top;

    std::vector<Vec2> sizes(n);  // (main, cross)
    float total = spacing * (n - 1);
    // With 320 of length, spacing 10 and 3 children, each gets (320 - 20) / 3 = 100.
    const float equalShare = std::max(0.0f, (mainLength - spacing * (n - 1)) / n);
    for (int i = 0; i < n; ++i) {
        Vec2 own = CurrentSize(children[i], {localRect.width, localRect.height});
        float main = controlMain ? equalShare : (vertical_ ? own.y : own.x);
        float cross = controlCross ? crossLength : (vertical_ ? own.x : own.y);
        sizes[i] = {main, cross};
        total += main;
    }
    // Free space may be negative: 300 of content in 200 at share 0.5 starts 50 early and spills
    // evenly over both ends.
    float cursor = mainStart + (mainLength - total) * mainShare;
    for (int i = 0; i < n; ++i) {
        const float main = sizes[i].x, cross = sizes[i].y;
        const float across = crossStart + (crossLength - cross) * crossShare;
        Rect slot = vertical_ ? Rect{across, cursor, cross, main} : Rect{cursor, across, main, cross};
        PlaceChild(children[i], slot);
        cursor += main + spacing;
    }
    EndPlacement();
}

}  // namespace engine
