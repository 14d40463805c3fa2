/*
 * Plain value types for canvas geometry and colour, with the arithmetic that goes with them. They
 * own nothing, and their operations return new values instead of changing the operands.
 */
#pragma once
// Small value types of the 2D canvas. The canvas has its origin at the top left, x to the
// right and y downwards, in reference units (1280 x 720).
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

// Spans are half-open: the left and top edges belong to the rectangle, xMax and yMax don't. With
// neighbours at x 0..10 and 10..20, a point at x = 10 hits only the second, and a rectangle of
// zero size contains no point.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    Rect Intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        // Without overlap the size is clamped to zero rather than going negative: x spans 0..10
        // and 20..25 give x0 = 20, x1 = 10 and width 0.
        float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Colour with float channels 0..1, as widgets hold it.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color RGBA8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        // Takes 0xRRGGBB: 0xFF8000 gives r = 1, g = 128/255 (about 0.502), b = 0.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
    // Clamping comes first, since a channel outside 0..1 would wrap in the cast. Rounding to
    // nearest brings a value from RGBA8 back to the same byte; 0.5 becomes 127.5 and then 128.
    uint8_t R8() const { return static_cast<uint8_t>(std::lround(std::clamp(r, 0.0f, 1.0f) * 255)); }
    uint8_t G8() const { return static_cast<uint8_t>(std::lround(std::clamp(g, 0.0f, 1.0f) * 255)); }
    uint8_t B8() const { return static_cast<uint8_t>(std::lround(std::clamp(b, 0.0f, 1.0f) * 255)); }
    uint8_t A8() const { return static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255)); }
};

// t isn't clamped, so values outside 0..1 extrapolate past the ends; Lerp(2, 6, 0.25) is 3 and
// Lerp(2, 6, 1.5) is 8.
inline Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace engine
