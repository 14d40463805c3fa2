/*
 * Turns small colour indices into the fixed figure colours and judges whether two of them differ
 * enough in lightness. Every lookup goes through FigureColour, which clamps the index, so edge
 * colour and luminance follow the same table entry. No state is kept.
 */
#include "game/games/g00_picture_sequences/PuzzlePalette.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr uint32_t kFigureColours[PuzzlePalette::kFigureColourCount] = {
    0xFF5B5BD6,  // indigo (the primary)
    0xFFFF9F43,  // orange (the accent)
    0xFF23A698,  // teal
    0xFFF6CF52,  // sun yellow
    0xFFE3648C,  // rose
    0xFF3C4275,  // slate
};

// Lightness contrast (WCAG ratio) below which two colours count as one for a colour-blind eye.
constexpr float kMinContrast = 1.4f;

float Linear(uint32_t channel) {
    float c = static_cast<float>(channel) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Blends each channel separately and forces full alpha: red 0x5B towards 0x1B at 0.45 is 91 -
// 28.8, rounded to 62.
uint32_t Mix(uint32_t a, uint32_t b, float t) {
    auto channel = [&](int shift) {
        float x = static_cast<float>((a >> shift) & 0xFF), y = static_cast<float>((b >> shift) & 0xFF);
        return static_cast<uint32_t>(std::lround(x + (y - x) * t)) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

}  // namespace

uint32_t PuzzlePalette::FigureColour(int index) {
    return kFigureColours[std::clamp(index, 0, kFigureColourCount - 1)];
}

uint32_t PuzzlePalette::EdgeColour(int index) { return Mix(FigureColour(index), kInk, 0.45f); }

float PuzzlePalette::Luminance(int index) {
    uint32_t c = FigureColour(index);
    return 0.2126f * Linear((c >> 16) & 0xFF) + 0.7152f * Linear((c >> 8) & 0xFF) + 0.0722f * Linear(c & 0xFF);
}

// Symmetric in a and b. Indigo (about 0.146) against slate (about 0.061) gives 0.196 / 0.111,
// about 1.76, which passes.
bool PuzzlePalette::Distinguishable(int a, int b) {
    if (a == b) return false;
    float la = Luminance(a), lb = Luminance(b);
    float ratio = (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
    return ratio >= kMinContrast;
}

}  // namespace game
