#pragma once
// Signed distances (negative inside) of the puzzle shapes, in a unit space where a shape
// reaches about 1 from its centre, y pointing down and rotation 0 pointing up.
#include "content/shapes/Figure.h"

namespace content {

float ShapeDistance(ShapeKind shape, float x, float y);
// A question mark one unit tall, centred on the origin, as a stroked hook and a dot.
float QuestionMarkDistance(float x, float y);
float RoundedBoxDistance(float x, float y, float halfWidth, float halfHeight, float radius);
// The classic two-lobed heart (lobes are circles tangent to the 45° sides), bottom tip at
// the origin, y up, lobes reaching y ≈ 1.10 and x ≈ ±0.60; exact distance.
float UnitHeartDistance(float x, float y);

}  // namespace content
