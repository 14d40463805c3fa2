/*
 * Draws a known picture, captures all or part of it, decodes the result with stb_image and
 * compares size and pixels. The fixture paints a blue panel on a red background through SDL's
 * software renderer, and its tests hand that renderer and an area to ScreenCapture, then read the
 * file back. PNG pixels must match exactly, while JPEG pixels get a tolerance because the format
 * is lossy. In-memory encoding is tested apart from the fixture, on a small surface with
 * transparency.
 */
#include "engine/platform/ScreenCapture.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <memory>

#include "engine/platform/TempFolder.h"

using engine::ScreenCapture;
using enginetest::TempFolder;

namespace {

struct Rgb {
    int r, g, b;
};
// Red and blue differ strongly in both colours, so swapped channels would show: this one would
// turn into 40, 30, 200.
constexpr Rgb kBackground{200, 30, 40};
constexpr Rgb kPanel{10, 20, 230};
// Covers x 8 to 23 and y 4 to 15. Offset and size differ between the axes, so mixing up x and y
// would be noticed.
constexpr SDL_Rect kPanelRect{8, 4, 16, 12};

struct Image {
    int w = 0, h = 0;
    // stb_image allocates the buffer, so its own function must free it. A null pointer means that
    // decoding failed; At() does not check for it, so tests assert on pixels first.
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, stbi_image_free};
    Rgb At(int x, int y) const {
        // Rows are packed without padding, three bytes per pixel: in a 64-wide image, (8, 4)
        // starts at byte (4 * 64 + 8) * 3 = 792.
        const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * w + x) * 3;
        return {p[0], p[1], p[2]};
    }
};

Image Decode(const std::string& path) {
    Image image;
    int channels = 0;
    // The final 3 asks for RGB whatever the file holds; channels only receives the file's own
    // count. The format is recognised from the content, so JPEG bytes under a .png name decode
    // too.
    image.pixels.reset(stbi_load(path.c_str(), &image.w, &image.h, &channels, 3));
    return image;
}

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A 64 x 48 frame drawn by the software renderer into a surface: no window needed.
class ScreenCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        // The renderer draws straight into the surface, so the surface has to outlive it;
        // TearDown() frees them in that order.
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        SDL_SetRenderDrawColor(renderer, kBackground.r, kBackground.g, kBackground.b, 255);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawColor(renderer, kPanel.r, kPanel.g, kPanel.b, 255);
        SDL_RenderFillRect(renderer, &kPanelRect);
    }
    void TearDown() override {
        // GoogleTest calls TearDown() even when an ASSERT_ in SetUp() failed, so either pointer
        // may still be null.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    TempFolder folder;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(ScreenCaptureTest, PngOfTheWholeOutputHoldsWhatWasDrawn) {
    const std::string path = folder.File("ScreenShot1.png");
    ASSERT_TRUE(ScreenCapture::CaptureToPNG(renderer, SDL_Rect{0, 0, 64, 48}, path));

    const std::string bytes = TempFolder::Read(path);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    const Image image = Decode(path);
    ASSERT_NE(image.pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(image.w, 64);
    EXPECT_EQ(image.h, 48);
    // Lossless: exact colours, top-left origin, rows in order.
    EXPECT_TRUE(Near(image.At(0, 0), kBackground, 0));
    EXPECT_TRUE(Near(image.At(kPanelRect.x, kPanelRect.y), kPanel, 0));
    // The panel's last pixel is (23, 15), and the next check takes (24, 4), just outside. Together
    // they catch an area that is off by one.
    EXPECT_TRUE(Near(image.At(kPanelRect.x + kPanelRect.w - 1, kPanelRect.y + kPanelRect.h - 1), kPanel, 0));
    EXPECT_TRUE(Near(image.At(kPanelRect.x + kPanelRect.w, kPanelRect.y), kBackground, 0));
    EXPECT_TRUE(Near(image.At(63, 47), kBackground, 0));
}

TEST_F(ScreenCaptureTest, AreaIsTakenAtItsPositionAndClampedToTheOutput) {
    const std::string panel = folder.File("panel.png");
    ASSERT_TRUE(ScreenCapture::CaptureToPNG(renderer, kPanelRect, panel));
    const Image inside = Decode(panel);
    ASSERT_NE(inside.pixels, nullptr);
    EXPECT_EQ(inside.w, kPanelRect.w);
    EXPECT_EQ(inside.h, kPanelRect.h);
    // Pixel (0, 0) of the capture is (8, 4) of the frame, so an area wrongly taken from the origin
    // would show the background here.
    EXPECT_TRUE(Near(inside.At(0, 0), kPanel, 0));
    EXPECT_TRUE(Near(inside.At(inside.w - 1, inside.h - 1), kPanel, 0));

    // Hanging over the right and bottom edges: only the part on the output is kept.
    const std::string corner = folder.File("corner.png");
    ASSERT_TRUE(ScreenCapture::CaptureToPNG(renderer, SDL_Rect{50, 40, 100, 100}, corner));
    const Image clamped = Decode(corner);
    ASSERT_NE(clamped.pixels, nullptr);
    // The output ends at 64 x 48, which leaves 64 - 50 = 14 columns and 48 - 40 = 8 rows.
    EXPECT_EQ(clamped.w, 14);
    EXPECT_EQ(clamped.h, 8);

    // Hanging over the top-left corner: the area starts at the origin.
    const std::string origin = folder.File("origin.png");
    ASSERT_TRUE(ScreenCapture::CaptureToPNG(renderer, SDL_Rect{-4, -2, 14, 8}, origin));
    const Image fromOrigin = Decode(origin);
    ASSERT_NE(fromOrigin.pixels, nullptr);
    // The part left of and above the output is cut off, not moved: -4 + 14 = 10 columns and -2 + 8
    // = 6 rows.
    EXPECT_EQ(fromOrigin.w, 10);
    EXPECT_EQ(fromOrigin.h, 6);
    // The panel keeps its frame position because the clipped area starts at (0, 0). Had the
    // cut-off margin been kept as padding, it would begin at (12, 6).
    EXPECT_TRUE(Near(fromOrigin.At(kPanelRect.x, kPanelRect.y), kPanel, 0));
    EXPECT_TRUE(Near(fromOrigin.At(kPanelRect.x - 1, kPanelRect.y), kBackground, 0));
}

TEST_F(ScreenCaptureTest, JpegIsRealJpegOfTheRightSize) {
    // The share picture is JPEG bytes although its name ends in .png.
    const std::string path = folder.File("ScreenShot.png");
    ASSERT_TRUE(ScreenCapture::CaptureToJPEG(renderer, SDL_Rect{0, 0, 64, 48}, path, 90));
    const std::string bytes = TempFolder::Read(path);
    ASSERT_GE(bytes.size(), 4u);
    // A JPEG starts with FF D8 and ends with FF D9, so a file cut short fails on its last bytes.
    // The casts are needed because a signed char would read 0xFF as -1.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
    EXPECT_EQ(static_cast<unsigned char>(bytes[bytes.size() - 2]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[bytes.size() - 1]), 0xD9);

    const Image image = Decode(path);
    ASSERT_NE(image.pixels, nullptr);
    EXPECT_EQ(image.w, 64);
    EXPECT_EQ(image.h, 48);
    // Both samples lie well away from the panel's edges, where compression blends the colours; the
    // tolerance covers the small shifts that remain.
    EXPECT_TRUE(Near(image.At(kPanelRect.x + 8, kPanelRect.y + 6), kPanel, 24));
    EXPECT_TRUE(Near(image.At(48, 36), kBackground, 24));
}

TEST_F(ScreenCaptureTest, ASecondCaptureOverwritesTheFirst) {
    const std::string path = folder.File("ScreenShot.png");
    ASSERT_TRUE(ScreenCapture::CaptureToPNG(renderer, SDL_Rect{0, 0, 64, 48}, path));
    // The second picture is smaller and of another format, so neither the old size nor the old
    // first byte, 0x89 for PNG, can pass for the new one.
    ASSERT_TRUE(ScreenCapture::CaptureToJPEG(renderer, SDL_Rect{0, 0, 20, 10}, path, 80));
    const Image image = Decode(path);
    ASSERT_NE(image.pixels, nullptr);
    EXPECT_EQ(image.w, 20);
    EXPECT_EQ(image.h, 10);
    EXPECT_EQ(static_cast<unsigned char>(TempFolder::Read(path)[0]), 0xFF);
}

TEST_F(ScreenCaptureTest, AreasWithoutPixelsAndBadDestinationsFailWithoutAFile) {
    // Zero width, negative height, starting just past the last column (63), far outside, and
    // ending before the origin: clamping leaves no pixels in each case.
    const SDL_Rect empty[] = {{0, 0, 0, 10}, {0, 0, 10, -5}, {64, 0, 10, 10}, {100, 100, 10, 10}, {-20, -20, 10, 10}};
    for (const SDL_Rect& area : empty) {
        const std::string path = folder.File("empty.png");
        EXPECT_FALSE(ScreenCapture::CaptureToPNG(renderer, area, path)) << area.x << "," << area.y;
        EXPECT_FALSE(ScreenCapture::CaptureToJPEG(renderer, area, path, 90));
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_FALSE(ScreenCapture::CaptureToPNG(nullptr, SDL_Rect{0, 0, 10, 10}, folder.File("none.png")));

    // The missing folder is not created, and neither the picture nor a ".tmp" file may be left
    // behind.
    const std::string unreachable = folder.File("no-such-folder/ScreenShot.png");
    EXPECT_FALSE(ScreenCapture::CaptureToPNG(renderer, SDL_Rect{0, 0, 64, 48}, unreachable));
    EXPECT_FALSE(std::filesystem::exists(unreachable));
    EXPECT_FALSE(std::filesystem::exists(unreachable + ".tmp"));
}

TEST(ScreenCaptureEncodeTest, EncodePngKeepsSizeColourAndAlpha) {
    // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    SDL_Rect first{0, 0, 1, 1};
    SDL_FillRect(s, &first, SDL_MapRGBA(s->format, 255, 128, 0, 255));
    const std::vector<uint8_t> png = ScreenCapture::EncodePNG(s);
    SDL_FreeSurface(s);

    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(png[0], 0x89);
    EXPECT_EQ(png[1], 'P');
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ((std::vector<int>{pixels[0], pixels[1], pixels[2], pixels[3]}), (std::vector<int>{255, 128, 0, 255}));
    // Index 23 is the alpha byte of pixel 5, the last of the 3 x 2 image.
    EXPECT_EQ(pixels[4 * 5 + 3], 0) << "the transparent pixel stays transparent";
    stbi_image_free(pixels);

    // A null surface gives an empty result, which is how a caller can tell failure.
    EXPECT_TRUE(ScreenCapture::EncodePNG(nullptr).empty());
}

}  // namespace
