#include "content/icons/IconFactory.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Image.h"

namespace content {

namespace {

// At 4096 px the coverage and the pixels take 64 MiB each.
constexpr int kMaxSize = 4096;
constexpr int kProviderSize = 128;
constexpr std::string_view kPrefix = "icon/";

}  // namespace

SDL_Surface* RenderIcon(std::string_view name, int sizePx) {
    if (sizePx < 1 || sizePx > kMaxSize) {
        engine::Log::Warning("Icon '" + std::string(name) + "' asked at " + std::to_string(sizePx) +
                             " px, outside 1.." + std::to_string(kMaxSize));
        return nullptr;
    }
    IconCanvas canvas(sizePx);
    // Drawing before the surface exists means an unknown name leaves nothing to free.
    if (!DrawIcon(name, canvas)) return nullptr;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, sizePx, sizePx, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        engine::Log::Error("Icon '" + std::string(name) + "': " + SDL_GetError());
        return nullptr;
    }
    const std::vector<float>& coverage = canvas.Coverage();
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < sizePx; ++y) {
        // Rows are stepped by pitch, as SDL may pad them beyond four bytes per pixel.
        auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch);
        const float* src = coverage.data() + static_cast<std::size_t>(y) * sizePx;
        for (int x = 0; x < sizePx; ++x) {
            // White even where transparent: linear filtering then blends edges towards the
            // tint instead of towards black, so scaled icons get no dark fringe.
            const auto alpha = static_cast<uint32_t>(std::lround(src[x] * 255.0f));
            row[x] = (alpha << 24) | 0x00FFFFFFu;
        }
    }
    return surface;
}

void RegisterIconProvider() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The icons that point a direction (back, and a pager's next); a right-to-left layout
    // turns them round.
    for (const char* pointing : {"back", "next"}) engine::Image::pointingPictures.push_back(std::string(kPrefix) + pointing);
    engine::Resources::RegisterPictureProvider(std::string(kPrefix), [](std::string_view path) -> SDL_Surface* {
        return RenderIcon(path.substr(kPrefix.size()), kProviderSize);
    });
}

}  // namespace content
