#pragma once
// The game's mascot, drawn by code: a round, friendly character in a few moods. Its
// shapes are signed distances on a 100-unit square (y down), so it is designed once and
// painted crisply at any pixel size. It faces right; a picture facing left is the same
// drawing mirrored, never a second design.
#include <cstdint>
#include <string_view>

#include "content/shapes/PixelBuffer.h"

namespace content {

enum class MascotMood : uint8_t {
    Idle,         // a calm smile
    Greeting,     // waving, on the menu
    Happy,        // arms up, after a right answer
    Encouraging,  // a raised fist and a heart after a miss: "you can do it", never a frown
    Proud,        // hands on hips and a gold star, for a new best
    Pointing,     // an arm held out towards what it shows (the help card)
};
inline constexpr int kMascotMoodCount = 6;
inline constexpr int kMascotMaxSize = 2048;

// "idle", "greeting", ...: the mood's name in picture paths.
std::string_view MascotMoodName(MascotMood mood);

// The mascot at sizePx × sizePx, straight alpha, transparent around it; an empty buffer
// for a size outside 1..kMascotMaxSize.
PixelBuffer DrawMascot(MascotMood mood, int sizePx, bool facingLeft = false);

}  // namespace content
