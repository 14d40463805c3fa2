/*
 * Measures how far a point lies from the outline of each puzzle shape, a question mark or a heart,
 * negative inside. Polygon shapes look up corner tables built once at start-up and share one
 * distance routine; the others combine discs, boxes and stroked segments. Minimum joins two
 * regions and maximum intersects them, while subtracting a constant grows a region outwards.
 */
#include "content/shapes/ShapeGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace content {
namespace {

struct Point {
    float x, y;
};

template <size_t N>
float PolygonDistance(const std::array<Point, N>& v, float px, float py) {
    // Exact distance to the outline; the sign flips once per edge crossed by a ray to the
    // right, so concave outlines (star, arrow) work too.
    float best = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
    float sign = 1.0f;
    // j trails i by one and starts at the last corner, so the first pass covers the closing edge.
    // Neighbouring corners must differ, or the projection below divides zero by zero.
    for (size_t i = 0, j = N - 1; i < N; j = i++) {
        float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        float wx = px - v[i].x, wy = py - v[i].y;
        float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        float bx = wx - ex * t, by = wy - ey * t;
        best = std::min(best, bx * bx + by * by);
        // One end is tested with >= and the other with <, so a ray through a shared corner doesn't
        // count that crossing twice. c3 tells which side of the edge the point is on.
        bool c1 = py >= v[i].y, c2 = py < v[j].y, c3 = ex * wy > ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    // Distances stay squared through the loop, so one root is enough.
    return sign * std::sqrt(best);
}

template <size_t N>
std::array<Point, N> RegularPolygon(float radius, float firstAngleDegrees, float yOffset = 0.0f) {
    std::array<Point, N> v{};
    for (size_t i = 0; i < N; ++i) {
        // With y pointing down, -90 degrees is straight up and growing angles run clockwise: a
        // triangle's second corner is at 30 degrees, lower right.
        float a = (firstAngleDegrees + 360.0f * static_cast<float>(i) / N) * std::numbers::pi_v<float> / 180.0f;
        v[i] = {radius * std::cos(a), radius * std::sin(a) + yOffset};
    }
    return v;
}

std::array<Point, 10> StarPoints() {
    std::array<Point, 10> v{};
    for (int i = 0; i < 10; ++i) {
        // Even points are the tips, odd ones the notches between them.
        float r = i % 2 == 0 ? 1.0f : 0.46f;
        float a = (-90.0f + 36.0f * i) * std::numbers::pi_v<float> / 180.0f;
        v[i] = {r * std::cos(a), r * std::sin(a) + 0.06f};
    }
    return v;
}

float SegmentDistance(float px, float py, Point a, Point b) {
    float ex = b.x - a.x, ey = b.y - a.y, wx = px - a.x, wy = py - a.y;
    // Clamping to the segment makes points beyond an end measure to that end, which gives strokes
    // round caps. a and b must differ.
    float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    return std::hypot(wx - ex * t, wy - ey * t);
}

// Polygons carry a small rounding (subtracted from the distance) so corners look soft.
constexpr float kRound = 0.05f;

const std::array<Point, 3> kTriangle = RegularPolygon<3>(1.02f, -90.0f, 0.12f);
const std::array<Point, 4> kDiamond{{{0.0f, -1.0f}, {0.68f, 0.0f}, {0.0f, 1.0f}, {-0.68f, 0.0f}}};
const std::array<Point, 10> kStar = StarPoints();
const std::array<Point, 6> kHexagon = RegularPolygon<6>(0.92f, -90.0f);
const std::array<Point, 7> kArrow{{{0.0f, -0.98f},
                                   {0.74f, -0.18f},
                                   {0.28f, -0.18f},
                                   {0.28f, 0.92f},
                                   {-0.28f, 0.92f},
                                   {-0.28f, -0.18f},
                                   {-0.74f, -0.18f}}};
// The drop is a disc with a cone up to its tip; the cone meets the disc on its tangents.
constexpr float kDropRadius = 0.6f, kDropCentreY = 0.34f, kDropTipY = -0.98f;
// The tip is 1.32 from the disc's centre, so the tangents are about 1.176 long and touch the disc
// near (±0.53, 0.07). The cone's base is then a chord inside the disc and leaves no seam. The tip
// must stay farther from the centre than the radius for the root to exist.
const std::array<Point, 3> kDropCone = [] {
    float d = kDropCentreY - kDropTipY;
    float along = std::sqrt(d * d - kDropRadius * kDropRadius);
    float sinA = kDropRadius / d, cosA = along / d;
    return std::array<Point, 3>{{{0.0f, kDropTipY},
                                 {along * sinA, kDropTipY + along * cosA},
                                 {-along * sinA, kDropTipY + along * cosA}}};
}();

std::array<Point, 16> QuestionHook() {
    // From the left of the hook, over the top, round to the right and down into the stem.
    std::array<Point, 16> p{};
    const float cx = 0.0f, cy = -0.2f, r = 0.2f;
    for (int i = 0; i < 13; ++i) {
        float degrees = 165.0f - 220.0f * static_cast<float>(i) / 12.0f;
        float a = degrees * std::numbers::pi_v<float> / 180.0f;
        // The sine is subtracted because these angles run counter-clockwise while y points down;
        // the arc goes from 165 to -55 degrees.
        p[i] = {cx + r * std::cos(a), cy - r * std::sin(a)};
    }
    p[13] = {0.02f, 0.05f};
    p[14] = {0.0f, 0.1f};
    p[15] = {0.0f, 0.15f};
    return p;
}
const std::array<Point, 16> kHook = QuestionHook();

}  // namespace

float RoundedBoxDistance(float x, float y, float halfWidth, float halfHeight, float radius) {
    // Measures from an inner box shrunk by the radius, which must not exceed either half side. For
    // the 0.76 square with radius 0.12, the point (0.76, 0) gives qx = 0.12 and a distance of 0,
    // exactly on the edge.
    float qx = std::abs(x) - (halfWidth - radius), qy = std::abs(y) - (halfHeight - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float ShapeDistance(ShapeKind shape, float x, float y) {
    switch (shape) {
        case ShapeKind::Circle: return std::hypot(x, y) - 0.86f;
        case ShapeKind::Square: return RoundedBoxDistance(x, y, 0.76f, 0.76f, 0.12f);
        case ShapeKind::Triangle: return PolygonDistance(kTriangle, x, y) - kRound;
        case ShapeKind::Diamond: return PolygonDistance(kDiamond, x, y) - kRound;
        case ShapeKind::Star: return PolygonDistance(kStar, x, y) - kRound;
        case ShapeKind::Hexagon: return PolygonDistance(kHexagon, x, y) - kRound;
        case ShapeKind::Arrow: return PolygonDistance(kArrow, x, y) - kRound;
        case ShapeKind::Cross:
            return std::min(RoundedBoxDistance(x, y, 0.9f, 0.3f, 0.08f), RoundedBoxDistance(x, y, 0.3f, 0.9f, 0.08f));
        case ShapeKind::HalfDisc: {
            // Dome up, flat side down, centred on its bounding box.
            const float flatY = 0.42f;
            float disc = std::hypot(x, y - flatY) - 0.9f;
            return std::max(disc, y - flatY) - 0.02f;
        }
        case ShapeKind::Drop:
            // No rounding is subtracted here, so the tip stays sharp.
            return std::min(std::hypot(x, y - kDropCentreY) - kDropRadius, PolygonDistance(kDropCone, x, y));
    }
    return 1.0f;
}

float UnitHeartDistance(float x, float y) {
    x = std::abs(x);
    // Above the line x + y = 1 the nearest outline is the lobe's circle; below it, the notch at
    // (0, 1) or the straight side.
    if (y + x > 1.0f) return std::hypot(x - 0.25f, y - 0.75f) - std::numbers::sqrt2_v<float> / 4.0f;
    // m projects the point onto the side x = y, held at the bottom tip. For (0, 0.5), m is 0.25
    // and the result about -0.354.
    const float m = std::max(x + y, 0.0f) * 0.5f;
    const float a = std::hypot(x, y - 1.0f);
    const float b = std::hypot(x - m, y - m);
    return std::min(a, b) * (x - y < 0.0f ? -1.0f : 1.0f);
}

float QuestionMarkDistance(float x, float y) {
    constexpr float kHalfStroke = 0.068f;
    float hook = 1e9f;
    for (size_t i = 0; i + 1 < kHook.size(); ++i) hook = std::min(hook, SegmentDistance(x, y, kHook[i], kHook[i + 1]));
    float dot = std::hypot(x, y - 0.37f) - 0.085f;
    // The stem's round end reaches y = 0.218 and the dot starts at 0.285, so a wider stroke
    // narrows that gap.
    return std::min(hook - kHalfStroke, dot);
}

}  // namespace content
