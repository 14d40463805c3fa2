// The radial wipe (the parental gate's hold ring, round countdowns) fills from twelve
// o'clock clockwise, in proportion to its amount, for plain shapes and rings alike.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

class RadialFillTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        renderer_ = std::make_unique<Renderer>(sdl_);
    }
    void TearDown() override {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    void Clear() {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
    }
    // Whether the pixel is (mostly) the red the shapes are drawn in.
    bool Red(int x, int y) const {
        const uint32_t p = static_cast<const uint32_t*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60;
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

TEST_F(RadialFillTest, FillsClockwiseFromTwelveInProportion) {
    const Rect box{100, 100, 200, 200};  // centre (200, 200)
    struct Probe {
        int x, y;
        float angleTurns;  // where it lies, clockwise from twelve o'clock
    };
    // Near the corners and edges, where a fan reaching past the box used to be refused.
    const Probe probes[] = {{210, 105, 0.02f}, {295, 105, 0.12f}, {295, 200, 0.25f}, {295, 295, 0.38f},
                            {200, 295, 0.5f},  {105, 295, 0.62f}, {105, 200, 0.75f}, {105, 105, 0.88f}};
    for (float amount : {0.1f, 0.3f, 0.55f, 0.8f, 0.97f}) {
        SCOPED_TRACE("amount " + std::to_string(amount));
        Clear();
        renderer_->DrawFilled(nullptr, box, 0, Color(1, 0, 0, 1), FillMethod::Radial360, 0, amount);
        for (const Probe& p : probes) {
            EXPECT_EQ(Red(p.x, p.y), p.angleTurns < amount) << "at " << p.x << ", " << p.y;
        }
        // Nothing outside the box.
        EXPECT_FALSE(Red(99, 150));
        EXPECT_FALSE(Red(301, 150));
    }
}

TEST_F(RadialFillTest, ARingFillsAlongItsCircle) {
    const Rect box{100, 100, 200, 200};
    for (float amount : {0.2f, 0.6f}) {
        SCOPED_TRACE("amount " + std::to_string(amount));
        Clear();
        renderer_->DrawRing(box, 20, Color(1, 0, 0, 1), amount);
        EXPECT_TRUE(Red(210, 110));               // just past twelve
        EXPECT_EQ(Red(290, 200), amount > 0.25f);  // three o'clock
        EXPECT_EQ(Red(200, 290), amount > 0.5f);   // six
        EXPECT_FALSE(Red(110, 200));               // nine
        EXPECT_FALSE(Red(200, 200));               // the hole
    }
}

}  // namespace
}  // namespace engine
