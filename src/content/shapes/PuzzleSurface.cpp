/*
 * Copies a PixelBuffer into a new SDL surface that the caller owns, after checking that the pixel
 * count matches the size; failures are logged and give nullptr.
 */
#include "content/shapes/PuzzleSurface.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace content {

SDL_Surface* ToSurface(const PixelBuffer& buffer) {
    // The sides are widened to size_t before multiplying, so the product is not computed in int.
    // The row copy below relies on this check to stay within the vector.
    if (buffer.width <= 0 || buffer.height <= 0 ||
        buffer.pixels.size() != static_cast<size_t>(buffer.width) * static_cast<size_t>(buffer.height)) {
        engine::Log::Warning("Puzzles: picture of " + std::to_string(buffer.width) + "x" + std::to_string(buffer.height) +
                             " with " + std::to_string(buffer.pixels.size()) + " pixels cannot become a surface");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, buffer.width, buffer.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        engine::Log::Warning(std::string("Puzzles: cannot create a surface: ") + SDL_GetError());
        return nullptr;
    }
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const size_t rowBytes = static_cast<size_t>(buffer.width) * sizeof(uint32_t);
    auto* target = static_cast<uint8_t*>(surface->pixels);
    // Rows are copied one at a time because the surface's pitch may be larger than rowBytes.
    for (int y = 0; y < buffer.height; ++y)
        std::memcpy(target + static_cast<size_t>(y) * surface->pitch, &buffer.pixels[static_cast<size_t>(y) * buffer.width],
                    rowBytes);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    return surface;
}

}  // namespace content
