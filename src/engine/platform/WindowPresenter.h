#pragma once
// Shows parts of a window's picture that SDL's software renderer drew into the window
// surface. SDL's own update (SDL_UpdateWindowSurfaceRects) waits on X11 for the server
// to answer before it returns: a round trip, and a sleep and a wake-up of the main
// thread, in every frame, even one that moved a countdown bar by a pixel. A small part is
// sent here without waiting instead, its pixels copied into the request, so that the next
// frame may draw over them at once. Large parts (and other window systems) go through SDL.
#include <SDL.h>

#include <memory>

namespace engine {

class WindowPresenter {
public:
    explicit WindowPresenter(SDL_Window* window);
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // Shows the rectangle of the window surface. False when this path cannot (no X11
    // window, a part too large to copy into a request): the caller updates through SDL.
    bool Present(const SDL_Rect& rect);

    // The most pixels sent this way; a larger part is cheaper through SDL's shared memory.
    static constexpr long kMostPixels = 256 * 256;

private:
    struct Native;
    std::unique_ptr<Native> native_;
};

}  // namespace engine
