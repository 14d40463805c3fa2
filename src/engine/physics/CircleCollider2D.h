#pragma once
// A circle on an object: the area a point must fall in to touch it (taps resolved against
// colliders rather than rectangles), and the shape of its Rigidbody2D when it has one.
// The radius is in the object's own units, so it grows with the object's scale.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CircleCollider2D : public Component {
public:
    float radius = 0.5f;
    Vec2 offset{0, 0};  // from the object's centre, own units

    // Whether the canvas point lies in the circle, as the object is laid out now.
    bool OverlapPoint(Vec2 canvasPoint) const;
    // The circle's centre and radius on the canvas.
    Vec2 CanvasCentre() const;
    float CanvasRadius() const;
};

}  // namespace engine
