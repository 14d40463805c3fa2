#include "game/games/g08_picture_slice/SliceRules.h"

#include <algorithm>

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

SliceRules::Box SliceRules::Covered(const uint32_t* pixels, int w, int h, int pitch) {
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
