// The hidden-object meadow: opaque at every size, a sky over land, soft enough that the
// pictures on it stay readable, the same landscape (not a stretched one) in a wider
// picture, and picture paths that name only what the drawing can make.
#include "content/scenery/SceneryDrawing.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "content/scenery/SceneryPictures.h"

namespace {

uint32_t At(const content::PixelBuffer& b, int x, int y) { return b.pixels[static_cast<size_t>(y) * b.width + x]; }
int Red(uint32_t p) { return (p >> 16) & 0xFF; }
int Green(uint32_t p) { return (p >> 8) & 0xFF; }
int Blue(uint32_t p) { return p & 0xFF; }
float Luma(uint32_t p) { return 0.2126f * Red(p) + 0.7152f * Green(p) + 0.0722f * Blue(p); }

TEST(SceneryDrawingTest, EverySizeIsOpaqueWithABlueSkyOverAGreenMeadowInSoftColours) {
    for (auto [w, h] : {std::pair{1, 1}, {7, 3}, {320, 180}, {1280, 720}, {720, 1280}, {2400, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const content::PixelBuffer b = content::DrawScenery(w, h);
        ASSERT_EQ(b.width, w);
        ASSERT_EQ(b.height, h);
        ASSERT_EQ(b.pixels.size(), static_cast<size_t>(w) * h);
        float darkest = 255;
        for (uint32_t p : b.pixels) {
            ASSERT_EQ(p >> 24, 0xFFu);
            darkest = std::min(darkest, Luma(p));
        }
        // Light everywhere: dark pictures and their outlines stand out on every part.
        EXPECT_GT(darkest, 160) << "darkest luma";
        if (h < 100) continue;
        const uint32_t sky = At(b, w / 3, h / 50), meadow = At(b, w / 3, h - 2);
        EXPECT_GT(Blue(sky), Green(sky));
        EXPECT_GT(Green(meadow), Blue(meadow));
        EXPECT_GT(Green(meadow), Red(meadow));
    }
    for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-1, 5}, {content::kSceneryMaxSide + 1, 10}}) {
        EXPECT_TRUE(content::DrawScenery(w, h).pixels.empty()) << w << "x" << h;
    }
}

TEST(SceneryDrawingTest, AWiderPictureShowsMoreOfTheSameLandscape) {
    const content::PixelBuffer narrow = content::DrawScenery(640, 360), wide = content::DrawScenery(1280, 360);
    // The left part (away from the sun, which keeps to the right) is the same scene.
    int differing = 0;
    for (int y = 0; y < 360; ++y) {
        for (int x = 0; x < 400; ++x) differing += At(narrow, x, y) != At(wide, x, y);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_NE(content::DrawScenery(640, 360).pixels, content::DrawScenery(640, 400).pixels);
}

TEST(SceneryDrawingTest, PathsRoundUpToAStepAndOnlyWellFormedOnesDraw) {
    EXPECT_EQ(content::SceneryPicturePath(1280, 720), "scenery/1280x736");
    EXPECT_EQ(content::SceneryPicturePath(1, 0), "scenery/32x32");
    EXPECT_EQ(content::SceneryPicturePath(1e9f, -5), "scenery/4096x32");
    SDL_Surface* s = content::RenderSceneryPicture("scenery/64x32");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 64);
    EXPECT_EQ(s->h, 32);
    SDL_FreeSurface(s);
    for (const char* bad : {"scenery/64", "scenery/64x", "scenery/x32", "scenery/64x32x1", "scenery/0x32", "scenery/64x5000",
                            "scenery/-64x32", "mascot/idle/64", "scenery/ 64x32"}) {
        EXPECT_EQ(content::RenderSceneryPicture(bad), nullptr) << bad;
    }
}

}  // namespace
