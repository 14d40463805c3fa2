#pragma once
// Screenshots of what the renderer has drawn, saved as PNG or JPEG. Files are written
// whole or not at all (temporary file, then rename), so a crash never leaves half a
// picture behind. Every failure returns false with a log line.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ScreenCapture {
public:
    // area is in renderer output pixels with the origin at the top left (a render target,
    // when one is set, is what gets read). It is clamped to the output; an area that
    // leaves nothing fails. Call after drawing and before presenting the frame.
    static bool CaptureToPNG(SDL_Renderer* renderer, SDL_Rect area, const std::string& path);
    static bool CaptureToJPEG(SDL_Renderer* renderer, SDL_Rect area, const std::string& path, int quality = 90);

    // The surface as PNG (with its alpha) or JPEG bytes; empty on failure.
    static std::vector<uint8_t> EncodePNG(const SDL_Surface* surface);
    static std::vector<uint8_t> EncodeJPEG(const SDL_Surface* surface, int quality = 90);
};

}  // namespace engine
