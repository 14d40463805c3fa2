// How the real binary draws: which renderer it picks (and says so), and that a headless
// run draws only the frames someone looks at, with the picture it would have drawn anyway.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

class DrawingPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("cogniflux_drawing_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    // Runs the binary (its video on SDL's dummy driver) and returns what it logged.
    std::string Run(const std::string& args, int* exitCode = nullptr) {
        const fs::path err = dir_ / "stderr.txt";
        const std::string command = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '" + std::string(COGNIFLUX_BINARY) +
                                    "' --data-dir '" + dir_.string() + "' " + args + " > /dev/null 2> '" + err.string() + "'";
        const int status = std::system(command.c_str());
        if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(err);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path Script(const std::string& text) {
        const fs::path path = dir_ / "script.txt";
        std::ofstream(path) << text;
        return path;
    }
    fs::path dir_;
};

TEST_F(DrawingPathTest, AHeadlessRunDrawsOnlyItsFirstFrameAndTheScreenshots) {
    const fs::path shot = dir_ / "shot.png";
    const fs::path script = Script("wait 1\nscreenshot " + shot.string() + "\nwait 1\nquit\n");
    int code = -1;
    const std::string log = Run("--headless --fixed-step 0.05 --mode iq --script '" + script.string() + "'", &code);
    ASSERT_EQ(code, 0) << log;
    EXPECT_NE(log.find("Renderer: software, off-screen 1280x720"), std::string::npos) << log;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(log, m, std::regex("Drew (\\d+) of (\\d+) frames"))) << log;
    EXPECT_EQ(std::stoi(m[1]), 2) << log;
    EXPECT_GE(std::stoi(m[2]), 40) << log;
    EXPECT_TRUE(fs::is_regular_file(shot));
}

TEST_F(DrawingPathTest, TheLogNamesTheRendererAndWhy) {
    struct Case {
        const char* option;
        const char* logged;
    };
    // The dummy video driver has no accelerated renderer: asking for the GPU falls back.
    for (Case c : {Case{"--renderer software", "Renderer: software (--renderer software)"},
                   Case{"--renderer gpu", "Renderer: software (no accelerated renderer)"}}) {
        SCOPED_TRACE(c.option);
        int code = -1;
        const std::string log = Run(std::string(c.option) + " --window 640x480 --max-seconds 0.3", &code);
        EXPECT_EQ(code, 0) << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
}

}  // namespace
