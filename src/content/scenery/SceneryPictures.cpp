/*
 * Turns a shown size into a picture path and such a path back into a drawn surface. Sizes are
 * rounded when the path is built, so nearby sizes share one path; rendering takes the numbers as
 * written. The registered provider hands its paths to the same renderer.
 */
#include "content/scenery/SceneryPictures.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "content/scenery/SceneryDrawing.h"
#include "content/shapes/PuzzleSurface.h"
#include "engine/platform/Resources.h"

namespace content {

namespace {
constexpr std::string_view kPrefix = "scenery/";

int Stepped(float px) {
    // Written as a negation so that NaN takes this exit too, along with zero and negatives.
    if (!(px > 0)) return kSceneryStep;
    // Capping before the cast keeps huge sizes within int; 1001 px gives 32 steps, so 1024.
    const int steps = static_cast<int>(std::ceil(std::min(px, static_cast<float>(kSceneryMaxSide)) / kSceneryStep));
    return std::clamp(steps * kSceneryStep, kSceneryStep, kSceneryMaxSide);
}

bool ReadInt(std::string_view text, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}
}  // namespace

std::string SceneryPicturePath(float shownWidthPx, float shownHeightPx) {
    return std::string(kPrefix) + std::to_string(Stepped(shownWidthPx)) + "x" + std::to_string(Stepped(shownHeightPx));
}

SDL_Surface* RenderSceneryPicture(std::string_view path) {
    if (!path.starts_with(kPrefix)) return nullptr;
    path.remove_prefix(kPrefix.size());
    const size_t x = path.find('x');
    int width = 0, height = 0;
    if (x == std::string_view::npos || !ReadInt(path.substr(0, x), width) || !ReadInt(path.substr(x + 1), height)) return nullptr;
    const PixelBuffer picture = DrawScenery(width, height);
    // Zero, negative or oversized sides parse as integers but come back as an empty buffer.
    return picture.pixels.empty() ? nullptr : ToSurface(picture);
}

void RegisterSceneryProvider() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Resources::RegisterPictureProvider(std::string(kPrefix), [](std::string_view path) -> SDL_Surface* {
        return RenderSceneryPicture(path);
    });
}

}  // namespace content
