// A sprite's looks: turned pictures are baked once into their own surface (the turn must
// go the way the transform says, clockwise on screen, and keep the whole picture), and a
// sprite kept for the whole run never reuses a texture of a renderer that is gone.
// Pictures scaled ahead, and the close-up's part drawn through a pulse and a tint.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace {

uint32_t At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
}

TEST(RotateSurface, AQuarterTurnClockwiseTakesTheLeftHalfToTheTopAndKeepsEveryPixel) {
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(source, nullptr, 0);
    SDL_Rect left{0, 0, 10, 10};
    SDL_FillRect(source, &left, 0xFFFF0000);
    SDL_Surface* turned = engine::RotateSurface(source, 90);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->w, 10);
    EXPECT_EQ(turned->h, 20);
    EXPECT_EQ(At(turned, 5, 4), 0xFFFF0000u) << "the left half is on top";
    EXPECT_EQ(At(turned, 5, 15) >> 24, 0u) << "the transparent half is below";
    SDL_FreeSurface(turned);

    // A diagonal turn grows the surface to the turned bounding box.
    SDL_Surface* diagonal = engine::RotateSurface(source, 45);
    ASSERT_TRUE(diagonal);
    EXPECT_EQ(diagonal->w, 22);
    EXPECT_EQ(diagonal->h, 22);
    SDL_FreeSurface(diagonal);
    SDL_FreeSurface(source);
}

TEST(SpriteLooks, AKeptSpriteMakesItsTexturesAnewForTheNextRenderer) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, 0xFF336699);
    engine::Sprite sprite("kept", picture);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
        auto renderer = std::make_unique<engine::Renderer>(sdl);
        EXPECT_FALSE(sprite.HasTexture(sdl, 16, 16)) << "a texture of the renderer before would be used";
        EXPECT_NE(sprite.TextureAt(sdl, 16, 16), nullptr);
        EXPECT_TRUE(sprite.HasTexture(sdl, 16, 16));
        EXPECT_NE(sprite.TextureAt(sdl, 16, 16, 0xFFFFFFFF, 30), nullptr);
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
    }
}

// A picture scaled ahead on a worker gives the texture the same pixels as one scaled on
// the spot; a texture of another size or look scales on the spot and leaves it; a sprite
// dropped while its picture is being scaled waits for it.
TEST(SpriteLooks, APictureScaledAheadGivesTheSamePixelsAsOneScaledOnTheSpot) {
    auto gradient = [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 24, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < s->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) row[x] = 0xFF000000u | uint32_t(x * 8) << 16 | uint32_t(y * 10) << 8 | uint32_t((x * y) & 0xFF);
        }
        return s;
    };
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 400, 300, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    auto picture = [&](engine::Sprite& sprite, int w, int h) {
        SDL_Texture* texture = sprite.TextureAt(sdl, w, h);
        EXPECT_NE(texture, nullptr);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_Rect dst{0, 0, w, h};
        SDL_RenderCopy(sdl, texture, nullptr, &dst);
        SDL_RenderFlush(sdl);
        std::vector<uint32_t> pixels(size_t(w) * h);
        for (int y = 0; y < h; ++y) std::memcpy(&pixels[size_t(y) * w], static_cast<uint8_t*>(target->pixels) + y * target->pitch, w * 4);
        return pixels;
    };
    engine::Sprite onTheSpot("spot", gradient());
    engine::Sprite ahead("ahead", gradient());
    ahead.PrepareAt(300, 200);
    const int before = engine::Sprite::ScaledOnTheSpot();
    const std::vector<uint32_t> prepared = picture(ahead, 300, 200);
    EXPECT_EQ(engine::Sprite::ScaledOnTheSpot(), before) << "the prepared picture was not used";
    EXPECT_EQ(prepared, picture(onTheSpot, 300, 200));

    // Asked at another size, the preparation is no use: scaled on the spot, and still the same.
    ahead.PrepareAt(250, 150);
    EXPECT_EQ(picture(ahead, 120, 90), picture(onTheSpot, 120, 90));
    EXPECT_EQ(picture(ahead, 250, 150), picture(onTheSpot, 250, 150));
    {
        engine::Sprite dropped("dropped", gradient());
        dropped.PrepareAt(2000, 1500);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

// A close-up shows a part of a picture made whole at many times the card's size. While its
// card pulses (a size a little off) or wears an answer's tint, nothing is scaled whole
// again: the part is scaled and tinted at the copy. A size far off is made anew.
TEST(SpriteLooks, APulsingOrTintedCloseUpScalesNothingWhole) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    {
        engine::Renderer renderer(sdl);
        renderer.BeginFrame();
        SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(white, nullptr, 0xFFFFFFFF);
        engine::Sprite picture("close-up", white);
        auto drawPart = [&](float side, engine::Color tint) {
            // The card shows the top-left quarter of the picture, as a close-up does.
            renderer.DrawSpritePart(picture, {100, 100, side, side}, tint, 1, 0, 0, 0.25f, 0.25f);
            SDL_RenderFlush(sdl);
        };
        const int before = engine::Sprite::ScaledOnTheSpot();
        drawPart(100, engine::Color::White());
        EXPECT_EQ(engine::Sprite::ScaledOnTheSpot(), before + 1) << "the picture is made once at its whole size";
        for (float pulse : {104.0f, 112.0f, 120.0f, 108.0f}) drawPart(pulse, engine::Color::White());
        const engine::Color green(0.2f, 0.8f, 0.2f, 1);
        drawPart(100, green);
        EXPECT_EQ(engine::Sprite::ScaledOnTheSpot(), before + 1) << "a pulse or a tint scales nothing whole";
        const uint32_t shown = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(target->pixels) + 150 * target->pitch)[150];
        EXPECT_NEAR(int((shown >> 8) & 0xFF), 204, 2) << "the part wears the tint";
        EXPECT_NEAR(int((shown >> 16) & 0xFF), 51, 2);

        drawPart(200, engine::Color::White());
        EXPECT_EQ(engine::Sprite::ScaledOnTheSpot(), before + 2) << "twice the size is made anew, sharp";
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

}  // namespace
