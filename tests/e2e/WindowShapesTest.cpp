// The real binary, headless, at the window shapes players have: 4:3, 16:10, 16:9, 21:9
// and a portrait phone. A full-screen layer (the consent dialog's scrim over the menu,
// the help layer over a game) must reach every edge of the window: a band of the bright
// background at an edge means the layer stopped short of it.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Shape {
    const char* name;
    int width, height;
    friend void PrintTo(const Shape& s, std::ostream* out) { *out << s.width << "x" << s.height; }
};

struct Png {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, stbi_image_free};
    int Brightest(int x, int y) const {
        const unsigned char* p = pixels.get() + (size_t(y) * w + x) * 3;
        return std::max({p[0], p[1], p[2]});
    }
};

// Runs the binary with a script that waits and takes one screenshot; returns the picture.
Png Screenshot(const fs::path& dir, const Shape& shape, const std::string& args, double waitSeconds) {
    const fs::path script = dir / "script.txt";
    const fs::path png = dir / "shot.png";
    fs::remove(png);
    std::ofstream(script) << "wait " << waitSeconds << "\nscreenshot " << png.string() << "\nquit\n";
    const std::string command = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '" + std::string(COGNIFLUX_BINARY) +
                                "' --headless --fixed-step 0.05 --data-dir '" + dir.string() + "' --window " +
                                std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " + args +
                                " --script '" + script.string() + "' > /dev/null 2>&1";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    Png out;
    int channels = 0;
    out.pixels.reset(stbi_load(png.string().c_str(), &out.w, &out.h, &channels, 3));
    return out;
}

// How many pixels on the window's border are as bright as the uncovered background.
int BrightEdgePixels(const Png& png) {
    // The background is #F4F1FB..#E3ECFA; under a scrim every pixel is far darker.
    constexpr int kBright = 200;
    int bright = 0;
    for (int x = 0; x < png.w; ++x) {
        bright += png.Brightest(x, 0) > kBright;
        bright += png.Brightest(x, png.h - 1) > kBright;
    }
    for (int y = 0; y < png.h; ++y) {
        bright += png.Brightest(0, y) > kBright;
        bright += png.Brightest(png.w - 1, y) > kBright;
    }
    return bright;
}

class WindowShapesTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("cogniflux_shapes_" + std::to_string(::getpid()) + "_" + GetParam().name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    fs::path dir_;
};

TEST_P(WindowShapesTest, FullScreenLayersReachEveryEdge) {
    const Shape shape = GetParam();
    struct Screen {
        const char* what;
        const char* args;
        double wait;
    };
    // At the first start the consent dialog covers the menu; an IQ test opens with the
    // help layer of its first game.
    for (const Screen& screen : {Screen{"the menu under the consent dialog", "", 1.0},
                                 Screen{"a game under its help layer", "--mode iq", 4.0}}) {
        SCOPED_TRACE(screen.what);
        Png png = Screenshot(dir_, shape, screen.args, screen.wait);
        ASSERT_TRUE(png.pixels) << "no screenshot";
        EXPECT_EQ(png.w, shape.width);
        EXPECT_EQ(png.h, shape.height);
        EXPECT_EQ(BrightEdgePixels(png), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapesTest,
                         ::testing::Values(Shape{"4x3", 1024, 768}, Shape{"16x10", 1280, 800}, Shape{"16x9", 1280, 720},
                                           Shape{"21x9", 2560, 1080}, Shape{"portrait", 720, 1280}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
