/*
 * Turns a renderer's pixels or an SDL surface into PNG or JPEG bytes. The capture calls read an
 * area as packed RGB, encode it in memory and pass the result to Device::WriteFileAtomic, so an
 * encoding failure is noticed before the file is touched. The encode calls convert a surface to
 * packed RGBA and return the bytes. Nothing is kept between calls, and false or an empty vector
 * stands for failure.
 */
#include "engine/platform/ScreenCapture.h"

#include <stb_image_write.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace engine {
namespace {

// The stb_image_write callback; context is the output vector. An image may arrive in several
// pieces, so each is appended, and the vector has to be empty at the start.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// An area at 10,20 that is 300 wide and 200 high reads "10,20 300x200".
std::string AreaText(const SDL_Rect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

// Packed RGB rows (pitch w * 3) of the clamped area; false with a log line on failure.
bool ReadArea(SDL_Renderer* renderer, SDL_Rect area, const std::string& path, std::vector<uint8_t>& rgb,
              int& w, int& h) {
    if (!renderer) {
        Log::Warning("ScreenCapture: no renderer; " + path + " not written");
        return false;
    }
    int outW = 0, outH = 0;
    // While a render target is set, SDL reads pixels from that texture, so its size is the limit
    // and not the window's.
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
        SDL_QueryTexture(target, nullptr, nullptr, &outW, &outH);
    } else if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0) {
        Log::Warning(std::string("ScreenCapture: cannot get the output size (") + SDL_GetError() + "); " + path +
                     " not written");
        return false;
    }
    const SDL_Rect output{0, 0, outW, outH};
    SDL_Rect clamped{};
    // The image can be smaller than asked for: 100 pixels from x = 1900 on a 1920 wide output
    // leave w = 20. Callers therefore have to use w and h, not the area.
    if (area.w <= 0 || area.h <= 0 || !SDL_IntersectRect(&area, &output, &clamped)) {
        Log::Warning("ScreenCapture: the area " + AreaText(area) + " holds no pixels of the " + std::to_string(outW) +
                     "x" + std::to_string(outH) + " output; " + path + " not written");
        return false;
    }
    w = clamped.w;
    h = clamped.h;
    // Zeroed, so parts outside the viewport (letterbox bars) come out black.
    rgb.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, 0);
    // The pitch w * 3 leaves no padding between rows, as EncodeRGB expects.
    if (SDL_RenderReadPixels(renderer, &clamped, SDL_PIXELFORMAT_RGB24, rgb.data(), w * 3) != 0) {
        Log::Warning(std::string("ScreenCapture: reading pixels failed (") + SDL_GetError() + "); " + path +
                     " not written");
        return false;
    }
    return true;
}

bool WriteEncoded(const std::vector<uint8_t>& bytes, const std::string& path, const char* format) {
    // EncodeRGB reports failure with an empty buffer. Stopping here keeps an empty file from
    // replacing an earlier one at path.
    if (bytes.empty()) {
        Log::Warning(std::string("ScreenCapture: ") + format + " encoding failed; " + path + " not written");
        return false;
    }
    return Device::WriteFileAtomic(path, bytes.data(), bytes.size());
}

// quality matters for JPEG only and is clamped, so 0 becomes 1 and 250 becomes 100.
std::vector<uint8_t> EncodeRGB(const std::vector<uint8_t>& rgb, int w, int h, bool png, int quality) {
    std::vector<uint8_t> out;
    const int ok = png ? stbi_write_png_to_func(AppendBytes, &out, w, h, 3, rgb.data(), w * 3)
                       : stbi_write_jpg_to_func(AppendBytes, &out, w, h, 3, rgb.data(), std::clamp(quality, 1, 100));
    // A failed encode may have appended some bytes; dropping them keeps an empty result the sign
    // of failure.
    if (!ok) out.clear();
    return out;
}

// The surface as packed RGBA rows; false (with a log line) for surfaces SDL cannot convert.
bool SurfaceRGBA(const SDL_Surface* surface, std::vector<uint8_t>& rgba) {
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        Log::Warning("ScreenCapture: nothing to encode (no surface or an empty one)");
        return false;
    }
    // SDL_ConvertSurfaceFormat only reads the source, but its signature is not const.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(surface), SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) {
        Log::Warning(std::string("ScreenCapture: cannot convert the surface (") + SDL_GetError() + ")");
        return false;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on big and little endian machines alike,
    // which is the order stb_image_write reads.
    const std::size_t rowBytes = static_cast<std::size_t>(converted->w) * 4;
    rgba.resize(rowBytes * static_cast<std::size_t>(converted->h));
    SDL_LockSurface(converted);
    // SDL may pad its rows, so pitch can exceed rowBytes. They are copied one by one because the
    // JPEG writer takes no row stride.
    for (int y = 0; y < converted->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(converted->pixels) + static_cast<std::size_t>(y) * converted->pitch;
        std::copy(row, row + rowBytes, rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * y));
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

}  // namespace

// Without a render target, call this after drawing and before SDL_RenderPresent, since the back
// buffer's content is undefined afterwards.
bool ScreenCapture::CaptureToPNG(SDL_Renderer* renderer, SDL_Rect area, const std::string& path) {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    if (!ReadArea(renderer, area, path, rgb, w, h)) return false;
    return WriteEncoded(EncodeRGB(rgb, w, h, true, 0), path, "PNG");
}

bool ScreenCapture::CaptureToJPEG(SDL_Renderer* renderer, SDL_Rect area, const std::string& path, int quality) {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    if (!ReadArea(renderer, area, path, rgb, w, h)) return false;
    return WriteEncoded(EncodeRGB(rgb, w, h, false, quality), path, "JPEG");
}

std::vector<uint8_t> ScreenCapture::EncodePNG(const SDL_Surface* surface) {
    std::vector<uint8_t> rgba, out;
    if (!SurfaceRGBA(surface, rgba)) return out;
    // The conversion keeps the size, so the surface's own w and h also describe rgba; its pitch
    // does not, hence w * 4.
    if (!stbi_write_png_to_func(AppendBytes, &out, surface->w, surface->h, 4, rgba.data(), surface->w * 4)) {
        Log::Warning("ScreenCapture: PNG encoding failed");
        out.clear();
    }
    return out;
}

std::vector<uint8_t> ScreenCapture::EncodeJPEG(const SDL_Surface* surface, int quality) {
    std::vector<uint8_t> rgba, out;
    if (!SurfaceRGBA(surface, rgba)) return out;
    // JPEG has no alpha: the colour channels are kept as they are.
    if (!stbi_write_jpg_to_func(AppendBytes, &out, surface->w, surface->h, 4, rgba.data(),
                                std::clamp(quality, 1, 100))) {
        Log::Warning("ScreenCapture: JPEG encoding failed");
        // Drops what was written before the failure, so callers need to test only for empty.
        out.clear();
    }
    return out;
}

}  // namespace engine
