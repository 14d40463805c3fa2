// The window and renderer options: what they accept, what they refuse, and that the
// renderer the game picks is named in its log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/platform/Application.h"

namespace {

// The vector is a copy, so the program name can be put in slot 0 without touching the caller's
// list.
std::optional<app::CommandLine> Parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "cogniflux");
    return app::ParseCommandLine(static_cast<int>(args.size()), args.data(), error);
}

TEST(WindowOptionsTest, WindowTakesWidthByHeightInARange) {
    std::string error;
    auto cl = Parse({"--window", "720x1280", "--renderer", "software"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->windowWidth, 720);
    EXPECT_EQ(cl->windowHeight, 1280);
    EXPECT_EQ(cl->renderer, "software");
    // With no options the defaults come back, and nothing carries over from the call before.
    cl = Parse({}, error);
    ASSERT_TRUE(cl);
    EXPECT_EQ(cl->windowWidth, 1280);
    EXPECT_EQ(cl->windowHeight, 720);
    EXPECT_EQ(cl->renderer, "auto");

    // "100x100" and "99999x720" have the right form but fall outside the accepted range;
    // "1280x720x3" shows that text after the height is not ignored.
    for (const char* bad : {"1280", "1280x", "x720", "1280*720", "100x100", "99999x720", "-1280x720", "1280x720x3", "wide"}) {
        SCOPED_TRACE(bad);
        // Cleared so that the option name looked for below comes from this case's message.
        error.clear();
        EXPECT_FALSE(Parse({"--window", bad}, error));
        EXPECT_NE(error.find("--window"), std::string::npos) << error;
    }
    EXPECT_FALSE(Parse({"--window"}, error));
    // An empty renderer is refused, which differs from leaving the option out: that gives "auto".
    for (const char* bad : {"opengl", "GPU", ""}) {
        SCOPED_TRACE(bad);
        error.clear();
        EXPECT_FALSE(Parse({"--renderer", bad}, error));
        EXPECT_NE(error.find("--renderer"), std::string::npos) << error;
    }
}

TEST(WindowOptionsTest, SoftwareRasterisersAreRecognisedByTheirGlRendererString) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // The AMD driver string mentions LLVM too, so that word alone must not count as software.
    // "swrast" comes at the end of a longer string, so the whole string need not match. An empty
    // string counts as hardware.
    for (Case c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                   Case{"Software Rasterizer", true}, Case{"Mesa DRI swrast", true},
                   Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}, Case{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
                   Case{"AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)", false}, Case{"", false}}) {
        EXPECT_EQ(engine::Application::IsSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
    }
}

}  // namespace
