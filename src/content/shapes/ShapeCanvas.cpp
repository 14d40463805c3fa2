/*
 * Keeps the picture as premultiplied float RGBA, lays each colour over what is already there, so
 * paint order matters, and divides the alpha back out only when packing to ARGB.
 */
#include "content/shapes/ShapeCanvas.h"

namespace content {

ShapeCanvas::ShapeCanvas(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)), rgba_(static_cast<size_t>(width_) * height_ * 4, 0.0f) {}

// The index is not range-checked, so callers must clip first, as Paint does with its box.
void ShapeCanvas::Blend(int index, uint32_t colour, float alpha) {
    alpha *= static_cast<float>((colour >> 24) & 0xFF) / 255.0f;
    float* p = &rgba_[static_cast<size_t>(index) * 4];
    const float keep = 1.0f - alpha;
    p[0] = static_cast<float>((colour >> 16) & 0xFF) / 255.0f * alpha + p[0] * keep;
    p[1] = static_cast<float>((colour >> 8) & 0xFF) / 255.0f * alpha + p[1] * keep;
    p[2] = static_cast<float>(colour & 0xFF) / 255.0f * alpha + p[2] * keep;
    p[3] = alpha + p[3] * keep;
}

PixelBuffer ShapeCanvas::ToPixelBuffer() const {
    PixelBuffer out{width_, height_, std::vector<uint32_t>(static_cast<size_t>(width_) * height_, 0u)};
    for (size_t i = 0; i < out.pixels.size(); ++i) {
        const float* p = &rgba_[i * 4];
        // Untouched pixels stay 0, which also avoids dividing by zero alpha. Half-covered opaque
        // white holds 0.5 in all four floats and packs to 0x80FFFFFF.
        if (p[3] <= 0.0f) continue;
        auto channel = [&](float premultiplied) {
            return static_cast<uint32_t>(std::lround(std::clamp(premultiplied / p[3], 0.0f, 1.0f) * 255.0f));
        };
        uint32_t a = static_cast<uint32_t>(std::lround(std::clamp(p[3], 0.0f, 1.0f) * 255.0f));
        out.pixels[i] = (a << 24) | (channel(p[0]) << 16) | (channel(p[1]) << 8) | channel(p[2]);
    }
    return out;
}

}  // namespace content
