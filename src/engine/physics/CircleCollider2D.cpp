/*
 * Tests points against a circle worked out afresh from the transform at each call.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Canvas units per unit of the object's own space.
Vec2 OwnScale(const Transform& t) {
    const Rect world = t.WorldRect();
    const Vec2 size = t.sizeDelta;
    // A side of zero size gives scale 0 instead of a division by zero.
    return {size.x != 0 ? world.width / size.x : 0.0f, size.y != 0 ? world.height / size.y : 0.0f};
}
}  // namespace

Vec2 CircleCollider2D::CanvasCentre() const {
    const Transform& t = *transform();
    const Vec2 s = OwnScale(t);
    const Vec2 c = t.WorldRect().center();
    return {c.x + offset.x * s.x, c.y + offset.y * s.y};
}

float CircleCollider2D::CanvasRadius() const {
    const Vec2 s = OwnScale(*transform());
    // The larger axis wins: radius 0.5 scaled by 2 and 3 gives 1.5.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 canvasPoint) const {
    if (!gameObject()->activeInHierarchy()) return false;
    const Vec2 c = CanvasCentre();
    const float r = CanvasRadius();
    const float dx = canvasPoint.x - c.x, dy = canvasPoint.y - c.y;
    // Comparing squares saves a root; the rim counts as inside.
    return dx * dx + dy * dy <= r * r;
}

}  // namespace engine
