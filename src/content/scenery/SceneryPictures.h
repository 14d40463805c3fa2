#pragma once
// The meadow's pictures by path: "scenery/<width>x<height>" in pixels. A backdrop asks for
// its shown size rounded up to a step, so that a window resized a little keeps the picture
// it has (scaled a hair) instead of making and keeping a new one per pixel.
#include <string>
#include <string_view>

struct SDL_Surface;

namespace content {

inline constexpr int kSceneryStep = 32;
// The path for a backdrop shown at this many pixels, each side rounded up to the step and
// held to 1..kSceneryMaxSide.
std::string SceneryPicturePath(float shownWidthPx, float shownHeightPx);

// A new surface for such a path (the caller owns it), nullptr for any other path.
SDL_Surface* RenderSceneryPicture(std::string_view path);

// Registers the "scenery/" picture provider; calling it again does nothing.
void RegisterSceneryProvider();

}  // namespace content
