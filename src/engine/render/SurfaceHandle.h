#pragma once
// An owned SDL surface: freed when the handle goes, whichever way the code leaves. The
// public API still hands plain surfaces to its callers through Release().
#include <SDL.h>

#include <memory>

namespace engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace engine
