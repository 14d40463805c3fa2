#pragma once
// A meadow to search in, drawn by code: a sky that pales towards the horizon with a few
// clouds, two ranges of rolling hills, a line of round trees and a meadow that deepens
// towards the viewer. Soft colours only, so the pictures laid over it stay easy to read.
// Its measures go by the picture's height, so a wider picture shows more of the same
// landscape rather than a stretched one; it has no random part, so every size and every
// run shows the same scene.
#include <cstdint>

#include "content/shapes/PixelBuffer.h"

namespace content {

inline constexpr int kSceneryMaxSide = 4096;
// Where the trees meet the meadow, as a share of the height from the top.
inline constexpr float kSceneryHorizon = 0.34f;
// The sky's colour at the horizon: what far things fade towards.
inline constexpr uint32_t kSceneryHaze = 0xFFEEF3FB;

// The scene at width × height, opaque; an empty buffer for a side outside
// 1..kSceneryMaxSide.
PixelBuffer DrawScenery(int width, int height);

}  // namespace content
