/*
 * Builds a picture path from a mood, size and direction, and turns such a path back into a drawn
 * surface. The registered provider passes paths to the renderer, which gives nullptr as soon as a
 * part does not fit; a path's size need not be one of the kept ones.
 */
#include "content/mascot/MascotPictures.h"

#include <array>
#include <charconv>

#include "content/shapes/PuzzleSurface.h"
#include "engine/platform/Resources.h"

namespace content {

namespace {
constexpr std::string_view kPrefix = "mascot/";
// Must stay ascending: MascotPictureSize takes the first entry large enough, so 100 gives 128,
// while 1500 falls through to 1024.
constexpr std::array<int, 9> kSizes{64, 96, 128, 192, 256, 384, 512, 768, 1024};
}  // namespace

int MascotPictureSize(float shownPx) {
    for (int size : kSizes) {
        if (static_cast<float>(size) >= shownPx) return size;
    }
    return kSizes.back();
}

std::string MascotPicturePath(MascotMood mood, int sizePx, bool facingLeft) {
    return std::string(kPrefix) + std::string(MascotMoodName(mood)) + "/" + std::to_string(sizePx) + (facingLeft ? "/left" : "");
}

SDL_Surface* RenderMascotPicture(std::string_view path) {
    if (!path.starts_with(kPrefix)) return nullptr;
    path.remove_prefix(kPrefix.size());
    // For "mascot/idle/256/left" the mood is "idle" and the rest "256/left"; dropping the five
    // characters of "/left" leaves "256".
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) return nullptr;
    const std::string_view moodName = path.substr(0, slash);
    std::string_view rest = path.substr(slash + 1);
    const bool left = rest.ends_with("/left");
    if (left) rest.remove_suffix(5);
    int size = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), size);
    // The number must use up the whole rest, so "256x" is refused.
    if (error != std::errc() || end != rest.data() + rest.size()) return nullptr;
    for (int m = 0; m < kMascotMoodCount; ++m) {
        const auto mood = static_cast<MascotMood>(m);
        if (MascotMoodName(mood) != moodName) continue;
        const PixelBuffer picture = DrawMascot(mood, size, left);
        // A size outside DrawMascot's range, such as 0, comes back as an empty buffer.
        return picture.pixels.empty() ? nullptr : ToSurface(picture);
    }
    return nullptr;
}

void RegisterMascotProvider() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Resources::RegisterPictureProvider(std::string(kPrefix), [](std::string_view path) -> SDL_Surface* {
        return RenderMascotPicture(path);
    });
}

}  // namespace content
