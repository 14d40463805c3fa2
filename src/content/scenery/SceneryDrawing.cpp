#include "content/scenery/SceneryDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/shapes/ShapeCanvas.h"

namespace content {

namespace {

constexpr uint32_t kSkyTop = 0xFFCFE3F7;
constexpr uint32_t kSun = 0xFFFFF4D6;
constexpr uint32_t kCloud = 0xFFFFFFFF;
constexpr uint32_t kFarHills = 0xFFD3E6E4;
constexpr uint32_t kNearHills = 0xFFC2E0C2;
constexpr uint32_t kTreesBack = 0xFFADD6AE;
constexpr uint32_t kTrees = 0xFF98CB9A;
constexpr uint32_t kTreeLight = 0xFFB2DBB0;
constexpr uint32_t kTrunk = 0xFFC8B7A2;
constexpr uint32_t kMeadowFar = 0xFFE0F1D3;
constexpr uint32_t kMeadowNear = 0xFFC8E7B8;
constexpr uint32_t kMeadowFold = 0xFFD2ECC3;

uint32_t Mix(uint32_t a, uint32_t b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto channel = [&](int shift) {
        const float x = static_cast<float>((a >> shift) & 0xFF), y = static_cast<float>((b >> shift) & 0xFF);
        return static_cast<uint32_t>(std::lround(x + (y - x) * t)) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// A small fixed hash in 0..1, so that the trees and clouds vary without a random source.
float Jitter(int i, int salt) {
    uint32_t h = static_cast<uint32_t>(i) * 2654435761u + static_cast<uint32_t>(salt) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xFFFF) / 65535.0f;
}

constexpr float kInside = -1.0f;

// Lengths go by the picture's shorter side (the unit), heights are shares of that unit
// from a line placed so that the horizon lands kSceneryHorizon down the picture: a wide
// picture and a tall one show the same trees and clouds at the same size.
class Scene {
public:
    Scene(int width, int height)
        : canvas_(width, height), w_(static_cast<float>(width)), h_(static_cast<float>(height)), u_(std::min(w_, h_)),
          top_(kSceneryHorizon * (h_ - u_)) {}

    float Y(float v) const { return top_ + v * u_; }
    // The picture's top and bottom edges in the same units.
    float TopEdge() const { return -top_ / u_; }
    float BottomEdge() const { return (h_ - top_) / u_; }
    float Width() const { return w_ / u_; }

    // A vertical blend from `from` to `to` between two heights.
    void Band(float top, float bottom, uint32_t from, uint32_t to) {
        const int y0 = std::max(0, static_cast<int>(std::floor(Y(top))));
        const int y1 = std::min(canvas_.Height(), static_cast<int>(std::ceil(Y(bottom))));
        for (int y = y0; y < y1; ++y) {
            const float t = (static_cast<float>(y) + 0.5f - Y(top)) / std::max(1.0f, (bottom - top) * u_);
            const float row = static_cast<float>(y);
            canvas_.Paint(0, row, w_, row, [](float, float) { return kInside; }, Brush{.fill = Mix(from, to, t)});
        }
    }

    // The land under a ridge line (x and heights in units), painted from the ridge's
    // highest point down to `lowest`, where what is painted next covers it. The ridge is
    // worked out once per column: a sine per pixel would cost more than all the rest.
    template <class Ridge>
    void Land(Ridge&& ridge, float highest, float lowest, uint32_t colour) {
        const int columns = canvas_.Width();
        std::vector<float> top(columns), norm(columns);
        for (int x = 0; x < columns; ++x) {
            const float at = (static_cast<float>(x) + 0.5f) / u_;
            const float slope = (ridge(at + 0.002f) - ridge(at - 0.002f)) / 0.004f;
            top[x] = Y(ridge(at));
            norm[x] = 1 / std::sqrt(1 + slope * slope);
        }
        canvas_.Paint(0, Y(highest) - 1, w_, std::min(h_, Y(lowest)),
                      [&](float x, float y) {
                          const int column = std::clamp(static_cast<int>(x), 0, columns - 1);
                          return (top[column] - y) * norm[column];
                      },
                      Brush{.fill = colour});
    }

    void Disc(float cx, float cy, float r, uint32_t colour, float opacity = 1) {
        const float x = cx * u_, y = Y(cy), rr = r * u_;
        canvas_.Paint(x - rr - 1, y - rr - 1, x + rr + 1, y + rr + 1,
                      [=](float px, float py) { return std::hypot(px - x, py - y) - rr; },
                      Brush{.fill = colour, .opacity = opacity});
    }

    // A trunk from a crown's centre down to the ground.
    void Trunk(float x, float top, float bottom, float halfWidth) {
        const float px = x * u_, hw = halfWidth * u_, y0 = Y(top), y1 = Y(bottom);
        canvas_.Paint(px - hw - 1, y0, px + hw + 1, y1,
                      [=](float qx, float qy) { return std::max(std::fabs(qx - px) - hw, std::max(y0 - qy, qy - y1)); },
                      Brush{.fill = kTrunk});
    }

    // A cloud: a few puffs over a flat base, `size` high.
    void Cloud(float cx, float baseY, float size, int variant) {
        const float u = u_, top = top_;
        struct Puff {
            float dx, dy, r;
        };
        const Puff puffs[] = {{-0.9f, -0.28f, 0.42f}, {-0.25f, -0.55f, 0.6f}, {0.45f, -0.4f, 0.5f}, {1.0f, -0.22f, 0.36f}};
        const float stretch = 1.0f + 0.35f * Jitter(variant, 7);
        auto distance = [&](float px, float py) {
            const float x = px / u, y = (py - top) / u;
            float d = 1e9f;
            for (const Puff& p : puffs) {
                d = std::min(d, std::hypot(x - (cx + p.dx * size * stretch), y - (baseY + p.dy * size)) - p.r * size);
            }
            return std::max(d, y - baseY) * u;
        };
        const float reach = 1.5f * size * stretch;
        canvas_.Paint((cx - reach) * u, Y(baseY - 1.3f * size), (cx + reach) * u, Y(baseY) + 1, distance,
                      Brush{.fill = kCloud, .opacity = 0.85f});
    }

    PixelBuffer Picture() const { return canvas_.ToPixelBuffer(); }

private:
    ShapeCanvas canvas_;
    float w_, h_, u_, top_;
};

}  // namespace

PixelBuffer DrawScenery(int width, int height) {
    if (width < 1 || height < 1 || width > kSceneryMaxSide || height > kSceneryMaxSide) return {};
    Scene scene(width, height);
    const float horizon = kSceneryHorizon;
    const float span = scene.Width();

    // The sky, palest at the horizon, with a low sun and a few clouds.
    scene.Band(scene.TopEdge(), horizon, kSkyTop, kSceneryHaze);
    const float sunX = span - 0.2f;
    scene.Disc(sunX, 0.1f, 0.085f, kSun, 0.45f);
    scene.Disc(sunX, 0.1f, 0.055f, kSun);
    constexpr float kCloudEvery = 0.95f;
    for (int i = 0; i * kCloudEvery < span + 0.5f; ++i) {
        const float x = (static_cast<float>(i) + 0.15f + 0.5f * Jitter(i, 1)) * kCloudEvery;
        const float y = 0.1f + 0.1f * Jitter(i, 2);
        scene.Cloud(x, y, 0.045f + 0.025f * Jitter(i, 3), i);
    }

    // Hills behind hills, the far ones paler, then the tree line along the horizon.
    scene.Land([=](float u) { return horizon - 0.1f + 0.035f * std::sin(u * 3.1f + 0.7f) + 0.02f * std::sin(u * 7.3f + 2.1f); },
               horizon - 0.16f, horizon + 0.01f, kFarHills);
    scene.Land([=](float u) { return horizon - 0.045f + 0.025f * std::sin(u * 4.6f + 2.4f) + 0.012f * std::sin(u * 11.0f); },
               horizon - 0.085f, horizon + 0.01f, kNearHills);
    constexpr float kTreeEvery = 0.05f;
    for (int row = 0; row < 2; ++row) {
        const float shift = row == 0 ? 0.5f * kTreeEvery : 0;
        for (int i = -1; i * kTreeEvery < span + kTreeEvery; ++i) {
            // Gaps in the line now and then, so that it reads as trees rather than a hedge.
            if (Jitter(i, 11 + row) < (row == 0 ? 0.15f : 0.3f)) continue;
            const float r = (row == 0 ? 0.022f : 0.026f) + 0.012f * Jitter(i, 13 + row);
            const float x = static_cast<float>(i) * kTreeEvery + shift + 0.015f * Jitter(i, 17 + row);
            const float y = horizon - r * (row == 0 ? 1.1f : 1.6f);
            if (row == 1) scene.Trunk(x, y, horizon + 0.01f, 0.16f * r);
            scene.Disc(x, y, r, row == 0 ? kTreesBack : kTrees);
            if (row == 1) scene.Disc(x - r * 0.3f, y - r * 0.3f, r * 0.45f, kTreeLight, 0.7f);
        }
    }

    // The meadow, deepening towards the viewer, with one gentle fold across it.
    scene.Band(horizon, scene.BottomEdge(), kMeadowFar, kMeadowNear);
    scene.Land([=](float u) { return 0.62f + 0.03f * std::sin(u * 2.2f + 1.3f) + 0.012f * std::sin(u * 5.7f); }, 0.57f, 0.71f,
               kMeadowFold);
    scene.Band(0.7f, scene.BottomEdge(), kMeadowFold, kMeadowNear);
    return scene.Picture();
}

}  // namespace content
