/*
 * Sends small pieces of SDL's window surface to an X11 window with a plain XPutImage. The
 * constructor sets native_ only once the window's visual, depth and a graphics context are in
 * hand, so an empty native_ is how Present knows to refuse. Present keeps an image header between
 * calls. A build without SDL's X11 driver gets a Present that answers false.
 */
#include "engine/platform/WindowPresenter.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace engine {

#if defined(SDL_VIDEO_DRIVER_X11)

struct WindowPresenter::Native {
    SDL_Window* window = nullptr;
    Display* display = nullptr;
    Window xWindow = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    // An image header over the window surface's pixels (SDL owns them), made again when
    // the surface changes.
    XImage* image = nullptr;
    const void* imagePixels = nullptr;

    void DropImage() {
        if (!image) return;
        image->data = nullptr;  // SDL's pixels: not ours to free
        XDestroyImage(image);
        image = nullptr;
        imagePixels = nullptr;
    }
};

WindowPresenter::WindowPresenter(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    auto native = std::make_unique<Native>();
    native->window = window;
    native->display = info.info.x11.display;
    native->xWindow = info.info.x11.window;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(native->display, native->xWindow, &attributes)) return;
    native->visual = attributes.visual;
    native->depth = attributes.depth;
    XGCValues values{};
    values.graphics_exposures = False;
    native->gc = XCreateGC(native->display, native->xWindow, GCGraphicsExposures, &values);
    if (!native->gc) return;
    native_ = std::move(native);
}

// The display connection belongs to SDL and is still used here, so the presenter has to go before
// SDL closes it.
WindowPresenter::~WindowPresenter() {
    if (!native_) return;
    native_->DropImage();
    XFreeGC(native_->display, native_->gc);
}

bool WindowPresenter::Present(const SDL_Rect& rect) {
    // The size counts before clipping: 256 by 256 is 65536 and passes, 257 by 256 is 65792 and is
    // refused.
    if (!native_ || long(rect.w) * rect.h > kMostPixels) return false;
    SDL_Surface* surface = SDL_GetWindowSurface(native_->window);
    if (!surface || surface->format->BytesPerPixel != 4) return false;
    Native& n = *native_;
    // The header holds a bare pointer, size and pitch; after a resize an old one would read pixels
    // SDL has since freed.
    if (!n.image || n.imagePixels != surface->pixels || n.image->width != surface->w || n.image->height != surface->h ||
        n.image->bytes_per_line != surface->pitch) {
        n.DropImage();
        n.image = XCreateImage(n.display, n.visual, n.depth, ZPixmap, 0, static_cast<char*>(surface->pixels), surface->w,
                               surface->h, 32, surface->pitch);
        if (!n.image) return false;
        n.imagePixels = surface->pixels;
    }
    SDL_Rect part;
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    // Nothing of the rectangle is on the surface, so there is nothing left for the caller to
    // update.
    if (!SDL_IntersectRect(&rect, &whole, &part)) return true;
    XPutImage(n.display, n.xWindow, n.gc, n.image, part.x, part.y, part.x, part.y, part.w, part.h);
    // XPutImage may only sit in Xlib's buffer; the flush sends it without waiting for an answer.
    XFlush(n.display);
    return true;
}

#else

struct WindowPresenter::Native {};
WindowPresenter::WindowPresenter(SDL_Window*) {}
WindowPresenter::~WindowPresenter() = default;
bool WindowPresenter::Present(const SDL_Rect&) { return false; }

#endif

}  // namespace engine
