/*
 * Builds the drawing primitives out of distance functions. A primitive works out the box that its
 * ink can reach, then passes that box and a lambda to Shape, which samples the lambda at pixel
 * centres and merges the result into coverage_. Outlines take the absolute distance to the edge
 * and subtract half the stroke, so a stroke straddles its path and the box has to grow by the same
 * half width. The lambdas capture locals by reference, which works because Shape calls them before
 * it returns.
 */
#include "content/icons/IconCanvas.h"

#include <numbers>

namespace content {

namespace {

using Vec2 = engine::Vec2;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Projects p onto the segment and clamps to its ends, which gives lines their round caps. When a
// equals b the length is zero, so h stays 0 and the segment acts as a single point.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    const float h = len2 > 0.0f ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * h).Length();
}

// Approximate but smooth; exact on the axes, which is all a stroke of a few pixels needs.
float EllipseDistance(Vec2 p, Vec2 r) {
    // For radii (4, 2) and p = (6, 0), k0 is 1.5 and k1 is 0.375, giving 1.5 * 0.5 / 0.375 = 2,
    // the true distance.
    const float k0 = Vec2{p.x / r.x, p.y / r.y}.Length();
    const float k1 = Vec2{p.x / (r.x * r.x), p.y / (r.y * r.y)}.Length();
    // At the centre k1 is zero and the quotient undefined; the nearest edge is the smaller radius
    // away.
    if (k1 <= 0.0f) return -std::min(r.x, r.y);
    return k0 * (k0 - 1.0f) / k1;
}

// Measures to a core box shrunk by the radius, then subtracts the radius again. With half 5 and
// radius 1, a point 7 right of the centre gives qx = 3 and a distance of 2. The radius must not
// exceed the smaller half extent, or the core would have negative size.
float RoundBoxDistance(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    const float qx = std::abs(p.x - centre.x) - half.x + radius;
    const float qy = std::abs(p.y - centre.y) - half.y + radius;
    const float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

// Size 0 gives an empty mask, yet scale_ is computed from at least 1 so that Shape can divide by
// it.
IconCanvas::IconCanvas(int sizePx)
    : size_(std::max(sizePx, 0)),
      scale_(static_cast<float>(std::max(sizePx, 1)) / kGrid),
      coverage_(static_cast<std::size_t>(size_) * size_, 0.0f) {}

void IconCanvas::Circle(Vec2 c, float r, Mode mode) {
    Shape({c.x - r, c.y - r}, {c.x + r, c.y + r}, [&](Vec2 p) { return (p - c).Length() - r; }, mode);
}

void IconCanvas::Ring(Vec2 c, float r, float width, Mode mode) {
    const float e = r + width * 0.5f;
    Shape({c.x - e, c.y - e}, {c.x + e, c.y + e},
          [&](Vec2 p) { return std::abs((p - c).Length() - r) - width * 0.5f; }, mode);
}

void IconCanvas::Ellipse(Vec2 c, Vec2 radii, Mode mode) {
    Shape(c - radii, c + radii, [&](Vec2 p) { return EllipseDistance(p - c, radii); }, mode);
}

void IconCanvas::EllipseOutline(Vec2 c, Vec2 radii, float width, Mode mode) {
    const Vec2 e = radii + Vec2{width * 0.5f, width * 0.5f};
    Shape(c - e, c + e, [&](Vec2 p) { return std::abs(EllipseDistance(p - c, radii)) - width * 0.5f; },
          mode);
}

void IconCanvas::Line(Vec2 a, Vec2 b, float width, Mode mode) {
    const float h = width * 0.5f;
    Shape({std::min(a.x, b.x) - h, std::min(a.y, b.y) - h}, {std::max(a.x, b.x) + h, std::max(a.y, b.y) + h},
          [&](Vec2 p) { return SegmentDistance(p, a, b) - h; }, mode);
}

void IconCanvas::Polyline(std::initializer_list<Vec2> points, float width, bool closed, Mode mode) {
    // Past this check n - 1 cannot wrap and pts[0] exists.
    if (points.size() == 0) return;
    const std::vector<Vec2> pts(points);
    const float h = width * 0.5f;
    Vec2 lo = pts[0], hi = pts[0];
    for (const Vec2& q : pts) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    const std::size_t n = pts.size();
    const std::size_t segments = closed ? n : n - 1;
    Shape(lo - Vec2{h, h}, hi + Vec2{h, h},
          [&](Vec2 p) {
              // Starting from the first point makes a one-point open polyline, which has no
              // segments, come out as a round dot.
              float d = (p - pts[0]).Length();
              for (std::size_t i = 0; i < segments; ++i)
                  d = std::min(d, SegmentDistance(p, pts[i], pts[(i + 1) % n]));
              return d - h;
          },
          mode);
}

void IconCanvas::Arc(Vec2 c, float r, float startDeg, float sweepDeg, float width, Mode mode) {
    // Turns a backward sweep into the same arc run forwards: start 10, sweep -30 becomes start
    // -20, sweep 30. The wedge test below relies on a sweep that isn't negative.
    if (sweepDeg < 0.0f) {
        startDeg += sweepDeg;
        sweepDeg = -sweepDeg;
    }
    if (sweepDeg >= 360.0f) {
        Ring(c, r, width, mode);
        return;
    }
    constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
    const float a0 = startDeg * kRad, a1 = (startDeg + sweepDeg) * kRad;
    const Vec2 e0 = c + Vec2{std::cos(a0), std::sin(a0)} * r;
    const Vec2 e1 = c + Vec2{std::cos(a1), std::sin(a1)} * r;
    const float h = width * 0.5f, e = r + h;
    Shape({c.x - e, c.y - e}, {c.x + e, c.y + e},
          [&](Vec2 p) {
              const Vec2 d = p - c;
              float rel = std::atan2(d.y, d.x) / kRad - startDeg;
              // fmod keeps the sign of its input, hence the added turn and second fmod. With start
              // -90, a point at -135 degrees gives -45 and then 315, which lies outside a sweep of
              // 270.
              rel = std::fmod(std::fmod(rel, 360.0f) + 360.0f, 360.0f);
              // Outside the swept wedge the nearest point of the arc is one of its ends.
              if (rel <= sweepDeg) return std::abs(d.Length() - r) - h;
              return std::min((p - e0).Length(), (p - e1).Length()) - h;
          },
          mode);
}

void IconCanvas::Polygon(std::span<const Vec2> v, float rounding, Mode mode) {
    if (v.size() < 3) return;
    Vec2 lo = v[0], hi = v[0];
    for (const Vec2& q : v) {
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    const Vec2 pad{rounding, rounding};
    Shape(lo - pad, hi + pad,
          [&](Vec2 p) {
              float d2 = Dot(p - v[0], p - v[0]);
              float sign = 1.0f;
              // j trails i by one corner, so the first pass handles the closing edge from the last
              // corner to the first. Neighbouring corners must differ, since the projection
              // divides by the squared edge length.
              for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
                  const Vec2 e = v[j] - v[i], w = p - v[i];
                  const Vec2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
                  d2 = std::min(d2, Dot(b, b));
                  // Crossing count along +x decides inside/outside (even-odd).
                  const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
                  // The comparisons are half-open in y, so a corner shared by two edges isn't
                  // counted twice. Either winding order of the corners works.
                  if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
              }
              return sign * std::sqrt(d2) - rounding;
          },
          mode);
}

void IconCanvas::RoundRect(Vec2 min, Vec2 max, float radius, Mode mode) {
    const Vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    Shape(min, max, [&](Vec2 p) { return RoundBoxDistance(p, centre, half, radius); }, mode);
}

void IconCanvas::RoundRectOutline(Vec2 min, Vec2 max, float radius, float width, Mode mode) {
    const Vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
    const Vec2 pad{width * 0.5f, width * 0.5f};
    Shape(min - pad, max + pad,
          [&](Vec2 p) { return std::abs(RoundBoxDistance(p, centre, half, radius)) - width * 0.5f; }, mode);
}

}  // namespace content
