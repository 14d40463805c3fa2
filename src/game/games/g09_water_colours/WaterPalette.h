#pragma once
// The band colours of the water-colour game. They were chosen to stay apart for the
// common red-green colour blindnesses (a test simulates them), and each also carries a
// pattern of its own, so no player has to tell bands apart by hue alone.
#include <array>
#include <string_view>

#include "game/games/g09_water_colours/TubeRules.h"

namespace game {

struct WaterColour {
    Rgba8 colour;
    std::string_view pattern;  // the picture "proveta/colors/<pattern>" laid over the band
    bool lightInk;             // the pattern is drawn light (on a dark colour) or dark
};

class WaterPalette {
public:
    static constexpr int kCount = 6;
    static const std::array<WaterColour, kCount>& Colours();
    // The palette entry of a band colour, or -1 (white, or not a palette colour).
    static int IndexOf(const Rgba8& colour);
};

}  // namespace game
