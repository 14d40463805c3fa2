#pragma once
#include <cstdint>
#include <vector>

namespace content {

// A picture in 0xAARRGGBB (the order of SDL_PIXELFORMAT_ARGB8888), straight alpha, rows top
// to bottom with no padding.
struct PixelBuffer {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

}  // namespace content
