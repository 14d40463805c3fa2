// A sprite's looks: turned pictures are baked once into their own surface (the turn must
// go the way the transform says, clockwise on screen, and keep the whole picture), and a
// sprite kept for the whole run never reuses a texture of a renderer that is gone.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
