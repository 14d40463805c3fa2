// The mascot's drawing: every mood is a distinct, solid, anti-aliased character at any
// size, its left-facing picture is the exact mirror of the right-facing one, and the
// picture paths name only what the drawing can make.
#include "content/mascot/MascotDrawing.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/mascot/MascotPictures.h"

namespace {

using content::MascotMood;

constexpr MascotMood kMoods[] = {MascotMood::Idle, MascotMood::Greeting, MascotMood::Happy,
                                 MascotMood::Encouraging, MascotMood::Proud, MascotMood::Pointing};

uint32_t Alpha(uint32_t argb) { return argb >> 24; }

const uint32_t& At(const content::PixelBuffer& b, int x, int y) { return b.pixels[static_cast<size_t>(y) * b.width + x]; }

TEST(MascotDrawingTest, EveryMoodIsASolidFigureOnAClearSquareAtEverySize) {
    for (MascotMood mood : kMoods) {
        for (int size : {24, 64, 96, 256, 1024}) {
            SCOPED_TRACE(std::string(content::MascotMoodName(mood)) + " at " + std::to_string(size));
            const content::PixelBuffer b = content::DrawMascot(mood, size);
            ASSERT_EQ(b.width, size);
            ASSERT_EQ(b.height, size);
            ASSERT_EQ(b.pixels.size(), static_cast<size_t>(size) * size);
            // The body's middle is opaque, the corners clear: the figure stands free.
            EXPECT_EQ(Alpha(At(b, size / 2, size * 62 / 100)), 255u);
            for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) EXPECT_EQ(Alpha(At(b, x, y)), 0u);
        }
    }
}

// Crisp at any size: across the body's outline a row passes from clear to opaque within
// two pixels (a blurred, scaled-up picture would take many).
TEST(MascotDrawingTest, TheOutlineIsSharpAtSmallAndLargeSizes) {
    for (int size : {64, 512}) {
        SCOPED_TRACE(size);
        const content::PixelBuffer b = content::DrawMascot(MascotMood::Idle, size);
        // Along the row through the body's centre, from the left edge inwards, past the
        // resting arm: the last clear pixel and the first opaque one lie close together.
        const int y = size * 45 / 100;
        int lastClear = -1, firstOpaque = -1;
        for (int x = 0; x < size / 2; ++x) {
            const uint32_t a = Alpha(At(b, x, y));
            if (a == 0) lastClear = x;
            if (a == 255) {
                firstOpaque = x;
                break;
            }
        }
        ASSERT_GE(firstOpaque, 0);
        EXPECT_LE(firstOpaque - lastClear, 2);
    }
}

TEST(MascotDrawingTest, EachMoodLooksDifferentAndFacingLeftIsTheMirror) {
    constexpr int kSize = 128;
    for (size_t i = 0; i < std::size(kMoods); ++i) {
        const content::PixelBuffer a = content::DrawMascot(kMoods[i], kSize);
        for (size_t j = i + 1; j < std::size(kMoods); ++j) {
            const content::PixelBuffer b = content::DrawMascot(kMoods[j], kSize);
            int differing = 0;
            for (size_t k = 0; k < a.pixels.size(); ++k) differing += a.pixels[k] != b.pixels[k];
            // At least a hundredth of the picture: a face or a pose, not a stray pixel.
            EXPECT_GT(differing, kSize * kSize / 100) << content::MascotMoodName(kMoods[i]) << " / " << content::MascotMoodName(kMoods[j]);
        }
        const content::PixelBuffer left = content::DrawMascot(kMoods[i], kSize, true);
        int worst = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                const uint32_t p = At(a, x, y), q = At(left, kSize - 1 - x, y);
                for (int shift : {0, 8, 16, 24}) worst = std::max(worst, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
            }
        }
        // The same distances evaluated from the other side may round one step apart.
        EXPECT_LE(worst, 1) << content::MascotMoodName(kMoods[i]);
    }
}

TEST(MascotDrawingTest, PicturePathsNameAKeptSizeAndOnlyTheyAreDrawn) {
    EXPECT_EQ(content::MascotPictureSize(1), 64);
    EXPECT_EQ(content::MascotPictureSize(96), 96);
    EXPECT_EQ(content::MascotPictureSize(97), 128);
    EXPECT_EQ(content::MascotPictureSize(300), 384);
    EXPECT_EQ(content::MascotPictureSize(5000), 1024);
    EXPECT_EQ(content::MascotPicturePath(MascotMood::Proud, 128, false), "mascot/proud/128");
    EXPECT_EQ(content::MascotPicturePath(MascotMood::Pointing, 96, true), "mascot/pointing/96/left");

    for (bool left : {false, true}) {
        SDL_Surface* s = content::RenderMascotPicture(content::MascotPicturePath(MascotMood::Happy, 96, left));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, 96);
        EXPECT_EQ(s->h, 96);
        SDL_FreeSurface(s);
    }
    for (const char* bad : {"mascot/happy", "mascot/grumpy/96", "mascot/happy/96x", "mascot/happy/0", "mascot/happy/99999",
                            "mascot/happy/96/right", "icon/happy/96", "mascot//96"}) {
        SDL_Surface* s = content::RenderMascotPicture(bad);
        EXPECT_EQ(s, nullptr) << bad;
        if (s) SDL_FreeSurface(s);
    }
}

}  // namespace
