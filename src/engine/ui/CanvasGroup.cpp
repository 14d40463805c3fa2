/*
 * Clamps a subtree's opacity to 0..1 and requests a redraw when it changes.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Redraw.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) {
    a = std::clamp(a, 0.0f, 1.0f);
    if (a == alpha_) return;
    alpha_ = a;
    Redraw::Request();
}

}  // namespace engine
