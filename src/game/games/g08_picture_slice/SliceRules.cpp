/*
 * Holds the plain arithmetic of the game: the layout for a difficulty, the cut for an origin, the
 * area a cut uncovers and the box a drawing fills. The functions share no state and do not call
 * each other.
 */
#include "game/games/g08_picture_slice/SliceRules.h"

#include <algorithm>
#include <cmath>

namespace game {

SliceLayout SliceRules::ForDifficulty(int difficulty) {
    if (difficulty == 1) return {.cardCount = 8, .cellSize = 135, .spacing = 8, .fillAmount = 0.25f};
    if (difficulty == 2) return {.cardCount = 12, .cellSize = 135, .spacing = 8, .fillAmount = 0.125f};
    return {.cardCount = 16, .cellSize = 115, .spacing = 5, .fillAmount = 0.05f};
}

SliceCut SliceRules::CutFor(int fillOrigin) {
    if (fillOrigin == 1) return SliceCut::FromTop;
    if (fillOrigin == 2) return SliceCut::Radial;
    return SliceCut::FromLeft;
}

SliceRules::Area SliceRules::Shown(SliceCut cut, float fill, float width, float height) {
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (cut == SliceCut::FromLeft) return {0, 0, fill, 1};
    if (cut == SliceCut::FromTop) return {0, 0, 1, fill};
    // The sweep from twelve o'clock round the centre, as the fill draws it: the centre and
    // the points of the edge it passes, corners included.
    const float hw = std::max(width, 1e-3f) / 2, hh = std::max(height, 1e-3f) / 2;
    const float total = fill * 2 * static_cast<float>(M_PI);
    // The box starts as the centre point, which belongs to any sweep, and add only widens it.
    Area a{0.5f, 0.5f, 0.5f, 0.5f};
    auto add = [&](float angle) {
        const float dx = std::sin(angle), dy = -std::cos(angle);
        // The ray from the centre stops at whichever edge it meets first; 1e9 stands for an edge
        // it runs parallel to. On a square, a fill of 0.05 ends at 18 degrees, so u reaches about
        // 0.66 and v is 0.
        const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f, std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        const float u = 0.5f + dx * t / (2 * hw), v = 0.5f + dy * t / (2 * hh);
        a = {std::min(a.x0, u), std::min(a.y0, v), std::max(a.x1, u), std::max(a.y1, v)};
    };
    constexpr int kSteps = 64;
    for (int i = 0; i <= kSteps; ++i) add(total * static_cast<float>(i) / kSteps);
    // The even steps can jump over a corner, where the box is widest, so each corner passed is
    // added by its own angle, 45 degrees for the first one of a square.
    const float corner = std::atan2(hw, hh);
    for (float c : {corner, static_cast<float>(M_PI) - corner, static_cast<float>(M_PI) + corner, 2 * static_cast<float>(M_PI) - corner}) {
        if (c < total) add(c);
    }
    return a;
}

SliceRules::Box SliceRules::Covered(const uint32_t* pixels, int w, int h, int pitch) {
    // The box starts inside out, so the first pixel found sets all four sides, and x1 stays -1 if
    // there is none.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if ((pixels[y * pitch + x] >> 24) <= 16) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {0, 0, w, h};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace game
