#pragma once
// The coverage mask an icon is drawn into. Shapes are signed-distance functions on a
// 24 × 24 unit grid (y down), so every icon is designed once and rendered at any pixel
// size; each pixel's coverage comes from its distance to the edge with a one-pixel ramp,
// which anti-aliases without supersampling. Each shape visits only the pixels of its own
// box, which keeps a 128 px icon well under a millisecond.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace content {

class IconCanvas {
public:
    using Vec2 = engine::Vec2;
    static constexpr float kGrid = 24.0f;

    // Add unions the shape into the mask; Cut removes it (holes, gaps around a slash).
    enum class Mode { Add, Cut };

    explicit IconCanvas(int sizePx);

    int Size() const { return size_; }
    // Row-major coverage, 0 (empty) .. 1 (covered), Size() × Size().
    const std::vector<float>& Coverage() const { return coverage_; }

    void Circle(Vec2 centre, float radius, Mode mode = Mode::Add);
    void Ring(Vec2 centre, float radius, float width, Mode mode = Mode::Add);
    void Ellipse(Vec2 centre, Vec2 radii, Mode mode = Mode::Add);
    void EllipseOutline(Vec2 centre, Vec2 radii, float width, Mode mode = Mode::Add);
    // Round caps and round joins throughout.
    void Line(Vec2 a, Vec2 b, float width, Mode mode = Mode::Add);
    void Polyline(std::initializer_list<Vec2> points, float width, bool closed = false,
                  Mode mode = Mode::Add);
    // Angles in degrees, clockwise on screen from +x; the sweep may be negative.
    void Arc(Vec2 centre, float radius, float startDeg, float sweepDeg, float width,
             Mode mode = Mode::Add);
    // The polygon grown by `rounding` units, which rounds its corners.
    void Polygon(std::span<const Vec2> points, float rounding = 0.0f, Mode mode = Mode::Add);
    void RoundRect(Vec2 min, Vec2 max, float radius, Mode mode = Mode::Add);
    void RoundRectOutline(Vec2 min, Vec2 max, float radius, float width, Mode mode = Mode::Add);

    // Any shape: distance(p) in grid units, negative inside; only the pixels whose centres
    // lie in [min, max] (grid units, widened by a pixel for the edge ramp) are visited.
    template <class Distance>
    void Shape(Vec2 min, Vec2 max, Distance&& distance, Mode mode = Mode::Add) {
        const float pad = 1.0f / scale_;
        const int x0 = std::max(0, static_cast<int>(std::floor((min.x - pad) * scale_)));
        const int y0 = std::max(0, static_cast<int>(std::floor((min.y - pad) * scale_)));
        const int x1 = std::min(size_, static_cast<int>(std::ceil((max.x + pad) * scale_)));
        const int y1 = std::min(size_, static_cast<int>(std::ceil((max.y + pad) * scale_)));
        const float inv = 1.0f / scale_;
        for (int y = y0; y < y1; ++y) {
            float* row = coverage_.data() + static_cast<std::size_t>(y) * size_;
            const float py = (static_cast<float>(y) + 0.5f) * inv;
            for (int x = x0; x < x1; ++x) {
                const float px = (static_cast<float>(x) + 0.5f) * inv;
                const float c = std::clamp(0.5f - distance(Vec2{px, py}) * scale_, 0.0f, 1.0f);
                if (mode == Mode::Add) row[x] = std::max(row[x], c);
                else row[x] = std::min(row[x], 1.0f - c);
            }
        }
    }

private:
    int size_;
    float scale_;  // pixels per grid unit
    std::vector<float> coverage_;
};

}  // namespace content
