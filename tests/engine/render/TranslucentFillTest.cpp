// A large translucent fill (a scrim, a fading layer) blended straight into the target
// surface is "over" with straight alpha, as through SDL but rounded exactly; it stays
// inside the clip and leaves the rest of the picture alone.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>(sdl);
    explicit Target(bool direct) {
        if (direct) renderer->SetTargetSurface(surface);
        renderer->BeginFrame();
        renderer->BeginRegion(nullptr);
        // A picture under the fill: stripes of every shade.
        for (int x = 0; x < 1280; x += 10) {
            SDL_SetRenderDrawColor(sdl, x % 256, (x * 7) % 256, 255 - x % 256, 255);
            const SDL_Rect stripe{x, 0, 10, 720};
            SDL_RenderFillRect(sdl, &stripe);
        }
    }
    ~Target() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    uint32_t At(int x, int y) const { return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x]; }
};

int LargestChannelDifference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8) most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return most;
}

// The colour at opacity `alpha` over an opaque pixel.
uint32_t Over(Color colour, float alpha, uint32_t under) {
    const float a = std::round(alpha * 255) / 255;
    auto channel = [&](float c, int shift) {
        return uint32_t(std::lround(c * 255 * a + float((under >> shift) & 0xFF) * (1 - a))) << shift;
    };
    return 0xFF000000u | channel(colour.r, 16) | channel(colour.g, 8) | channel(colour.b, 0);
}

TEST(TranslucentFillTest, BlendingIntoTheSurfaceMatchesSdlAndKeepsToTheClip) {
    struct Case {
        Color colour;
        float opacity;
    };
    const Case cases[] = {
        {Color(0, 0, 0, 0.5f), 1},        // a dialog's scrim
        {Color(1, 1, 1, 0.1f), 1},        // a faint veil
        {Color(0.2f, 0.6f, 0.9f, 1), 0.35f},  // an opaque layer fading out
        {Color(0.9f, 0.1f, 0.3f, 0.8f), 0.93f},
    };
    const Rect fill{100, 50, 900, 500};
    const Rect clip{300, 100, 600, 600};  // cuts the fill's left and bottom edges
    for (const Case& c : cases) {
        SCOPED_TRACE("alpha " + std::to_string(c.colour.a) + ", opacity " + std::to_string(c.opacity));
        Target direct(true), viaSdl(false), untouched(false);
        for (Target* t : {&direct, &viaSdl}) {
            t->renderer->PushClip(clip);
            t->renderer->FillRect(fill, c.colour, c.opacity);
            t->renderer->PopClip();
            SDL_RenderFlush(t->sdl);
        }
        int worst = 0, worstSdl = 0, outside = 0;
        for (int y = 0; y < 720; y += 3) {
            for (int x = 0; x < 1280; x += 3) {
                const uint32_t under = untouched.At(x, y);
                if (x >= 300 && x < 900 && y >= 100 && y < 550) {
                    const uint32_t expected = Over(c.colour, c.colour.a * c.opacity, under);
                    worst = std::max(worst, LargestChannelDifference(direct.At(x, y), expected));
                    worstSdl = std::max(worstSdl, LargestChannelDifference(viaSdl.At(x, y), expected));
                } else {
                    outside += direct.At(x, y) != under;
                }
            }
        }
        EXPECT_LE(worst, 1);
        EXPECT_LE(worstSdl, 3);  // SDL's blend approximates the division by 255
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace
}  // namespace engine
