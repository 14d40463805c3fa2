/*
 * Holds the fixed table of band colours with their patterns, and finds a colour's place in it.
 */
#include "game/games/g09_water_colours/WaterPalette.h"

namespace game {

// A colour's position is its palette index, so reordering rows changes what stored indices mean.
const std::array<WaterColour, WaterPalette::kCount>& WaterPalette::Colours() {
    static const std::array<WaterColour, kCount> colours{{
        {{0x1B, 0x1F, 0x3B, 255}, "dots", true},      // ink
        {{0x56, 0xB4, 0xE9, 255}, "waves", false},    // sky blue
        {{0x00, 0x9E, 0x73, 255}, "stripes", true},   // bluish green
        {{0xF0, 0xE4, 0x42, 255}, "checks", false},   // yellow
        {{0x00, 0x72, 0xB2, 255}, "rings", true},     // blue
        {{0xD5, 0x5E, 0x00, 255}, "bars", true},      // vermilion
    }};
    return colours;
}

// Needs an equal colour, not a near one.
int WaterPalette::IndexOf(const Rgba8& colour) {
    const auto& colours = Colours();
    for (int i = 0; i < kCount; ++i) {
        if (colours[i].colour == colour) return i;
    }
    return -1;
}

}  // namespace game
