#include "game/games/g06_hidden_objects/HiddenObjectsRules.h"

#include <algorithm>
#include <cmath>

namespace game {

HiddenObjectsDifficulty HiddenObjectsRules::ForDifficulty(int difficulty) {
    if (difficulty == 1) return {1.2f, 25, 1};
    if (difficulty == 2) return {1.0f, 18, 1};
    return {0.85f, 15, 2};
}

int HiddenObjectsRules::RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

double HiddenObjectsRules::RoundHalfEvenTwoDecimals(double value) {
    // Scaled to hundredths first; a value that is a half only through binary noise
    // (1.005 is stored as 1.00499...) is taken as the half it was written as.
    double scaled = value * 100.0;
    double nearest = std::nearbyint(scaled);
    double floorPart = std::floor(scaled);
    if (std::fabs(scaled - floorPart - 0.5) < 1e-9) {
        nearest = std::fmod(floorPart, 2.0) == 0 ? floorPart : floorPart + 1;
    }
    return nearest / 100.0;
}

float HiddenObjectsRules::GapMargin(float areaWidth, float objectGap) {
    if (objectGap <= 0) return 0;
    return (areaWidth - std::floor(areaWidth / objectGap) * objectGap) * 0.5f;
}

DepthLook HiddenObjectsRules::DepthAt(float back) {
    // Far enough apart to read as depth, near enough that a far copy stays easy to find.
    constexpr float kFarScale = 0.74f, kFarHaze = 0.3f;
    const float t = std::clamp(back, 0.0f, 1.0f);
    return {1 - (1 - kFarScale) * t, kFarHaze * t};
}

std::vector<engine::Vec2> HiddenObjectsRules::DecoyGrid(float areaWidth, float areaHeight, float objectGap) {
    std::vector<engine::Vec2> cells;
    if (objectGap <= 0) return cells;
    // A small tolerance, so that a field whose size is a whole number of steps keeps its
    // last row and column however the sums round.
    constexpr float kSlack = 1e-4f;
    const float margin = GapMargin(areaWidth, objectGap);
    for (int row = 0;; ++row) {
        const float h = row * objectGap;
        if (h > areaHeight + kSlack) break;
        for (int col = 0;; ++col) {
            const float w = margin + col * objectGap;
            if (w > areaWidth + kSlack) break;
            cells.push_back({w, h});
        }
    }
    return cells;
}

int HiddenObjectsRules::PickLayout(const std::vector<FieldLayoutEntry>& entries, float screenAspect) {
    const double screen = RoundHalfEvenTwoDecimals(screenAspect);
    for (size_t i = 0; i < entries.size(); ++i) {
        const FieldLayoutEntry& e = entries[i];
        if (e.aspect.y <= 0) continue;
        if (screen <= RoundHalfEvenTwoDecimals(static_cast<double>(e.aspect.x) / e.aspect.y)) return static_cast<int>(i);
    }
    return -1;
}

const std::vector<FieldLayoutEntry>& HiddenObjectsRules::LayoutTable() {
    // The field keeps a margin of about 1.2 units at the sides for the shake and the
    // tumbling objects; portrait screens see more height, so their camera is larger.
    static const std::vector<FieldLayoutEntry> table{
        {.aspect = {9, 16}, .cameraSize = 9, .backgroundScale = {1.2f, 3.8f}, .topBarPosition = {0, 7.8f},
         .bottom = {0, -7.8f}, .left = {-4.4f, 0}, .right = {4.4f, 0}, .top = {0, 6.6f}},
        {.aspect = {3, 4}, .cameraSize = 7, .backgroundScale = {2.2f, 3.0f}, .topBarPosition = {0, 6},
         .bottom = {0, -6}, .left = {-4.6f, 0}, .right = {4.6f, 0}, .top = {0, 5}},
        {.aspect = {4, 3}, .cameraSize = 5, .backgroundScale = {2.7f, 2}, .topBarPosition = {0, 4},
         .bottom = {0, -4}, .left = {-5.5f, 0}, .right = {5.5f, 0}, .top = {0, 3.2f}},
        {.aspect = {16, 10}, .cameraSize = 5, .backgroundScale = {3.2f, 2}, .topBarPosition = {0, 4},
         .bottom = {0, -4}, .left = {-6.8f, 0}, .right = {6.8f, 0}, .top = {0, 3.2f}},
        {.aspect = {16, 9}, .cameraSize = 5, .backgroundScale = {3.6f, 2}, .topBarPosition = {0, 4},
         .bottom = {0, -4}, .left = {-7.7f, 0}, .right = {7.7f, 0}, .top = {0, 3.2f}},
        {.aspect = {19.5f, 9}, .cameraSize = 5, .backgroundScale = {4.4f, 2}, .topBarPosition = {0, 4},
         .bottom = {0, -4}, .left = {-9.6f, 0}, .right = {9.6f, 0}, .top = {0, 3.2f}},
        {.aspect = {21, 9}, .cameraSize = 5, .backgroundScale = {4.7f, 2}, .topBarPosition = {0, 4},
         .bottom = {0, -4}, .left = {-10.5f, 0}, .right = {10.5f, 0}, .top = {0, 3.2f}},
        {.aspect = {32, 9}, .cameraSize = 5, .backgroundScale = {7.2f, 2}, .topBarPosition = {0, 4},
         .bottom = {0, -4}, .left = {-16.6f, 0}, .right = {16.6f, 0}, .top = {0, 3.2f}},
    };
    return table;
}

}  // namespace game
