#pragma once
// A small anti-aliased painter: shapes come as signed-distance functions in pixels, and the
// coverage of each pixel follows from its distance to the edge (no supersampling needed).
// Colours are blended premultiplied in floats and packed once at the end.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/shapes/PixelBuffer.h"

namespace content {

struct Brush {
    uint32_t fill = 0xFF000000;
    uint32_t edge = 0xFF000000;  // drawn inside the outline, edgeWidth pixels wide
    float edgeWidth = 0.0f;
    float ringWidth = 0.0f;      // 0: solid; otherwise only a band this wide inside the outline
    float opacity = 1.0f;
};

class ShapeCanvas {
public:
    ShapeCanvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Paints the region where distance(x, y) < 0, visiting only the pixels of the box.
    template <class Distance>
    void Paint(float minX, float minY, float maxX, float maxY, Distance&& distance, const Brush& brush) {
        const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
        const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
        const int x1 = std::min(width_, static_cast<int>(std::ceil(maxX)) + 1);
        const int y1 = std::min(height_, static_cast<int>(std::ceil(maxY)) + 1);
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                float d = distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                float outer = Coverage(d);
                if (outer <= 0.0f) continue;
                float inner = brush.ringWidth > 0.0f ? outer - Coverage(d + brush.ringWidth) : outer;
                if (inner <= 0.0f) continue;
                const int index = y * width_ + x;
                if (brush.edgeWidth <= 0.0f) {
                    Blend(index, brush.fill, inner * brush.opacity);
                    continue;
                }
                Blend(index, brush.edge, inner * brush.opacity);
                float core = Coverage(d + brush.edgeWidth);
                if (brush.ringWidth > 0.0f) core -= Coverage(d + brush.ringWidth - brush.edgeWidth);
                if (core > 0.0f) Blend(index, brush.fill, core * brush.opacity);
            }
        }
    }

    PixelBuffer ToPixelBuffer() const;

private:
    static float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }
    void Blend(int index, uint32_t colour, float alpha);

    int width_;
    int height_;
    std::vector<float> rgba_;  // premultiplied, 0..1
};

}  // namespace content
