// The game is killed the moment its bot prints RESULT: every score it reported must be in
// the local table and in the online one already.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs a shell command and returns what it wrote to standard output. The exit status is dropped
// and a failed popen gives an empty string, so a caller notices trouble only as text that is
// absent.
std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    return out;
}

TEST(SaveBeforeResultTest, AGameKilledRightAfterItsResultLineKeptTheScoreOnlineAndLocally) {
    // The process id keeps concurrent test runs apart. All three seeds share this folder, so
    // scores pile up from one run to the next.
    const fs::path dir = fs::temp_directory_path() / ("cogniflux_kill_after_result_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (int seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            std::freopen("/dev/null", "w", stderr);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::setenv("SDL_VIDEODRIVER", "dummy", 1);
            const std::string seedText = std::to_string(seed * 7);
            ::execl(COGNIFLUX_BINARY, COGNIFLUX_BINARY, "--headless", "--data-dir", dir.c_str(), "--mode", "iq",
                    "--difficulty", "2", "--fixed-step", "0.05", "--max-seconds", "900", "--seed", seedText.c_str(),
                    "--autoplay", nullptr);
            ::_exit(127);
        }
        ::close(out[1]);
        // Reading byte by byte lets the kill follow the RESULT newline at once. Other lines are
        // thrown away as they end. The parent has closed its own write end, so a child that exits
        // early ends the loop with end-of-file instead of blocking it.
        std::string text;
        char c;
        while (::read(out[0], &c, 1) == 1) {
            text += c;
            if (c == '\n' && text.rfind("RESULT", 0) == 0) break;
            if (c == '\n') text.clear();
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(out[0]);
        ASSERT_EQ(text.rfind("RESULT", 0), 0u) << "no RESULT line";
        // "score=" is six characters long. For "RESULT score=12.5" the match is at 7 and the
        // newline at 17, so 17 - 7 - 6 = 4 characters from position 13 give "12.5".
        const std::string score = text.substr(text.find("score=") + 6, text.find('\n') - text.find("score=") - 6);

        const std::string game = std::string("'") + COGNIFLUX_BINARY + "' --data-dir '" + dir.string() + "' ";
        const std::string online = Capture(game + "--leaderboard leaderboard2 2>/dev/null");
        const std::string local = Capture(game + "--prefs 2>/dev/null");
        // The best of the runs so far is online; each run's score is in the local table.
        EXPECT_NE(online.find("\tBot\t"), std::string::npos) << online;
        const float shown = std::stof(score);
        bool inLocal = false;
        for (std::size_t at = local.find("ScorePoints_Dif2"); at != std::string::npos;
             at = local.find("ScorePoints_Dif2", at + 1)) {
            // The separator with its two tabs is seven characters, and stof stops at the first
            // character after the number. One matching entry is enough, whichever run wrote it.
            const std::size_t value = local.find("\tfloat\t", at) + 7;
            inLocal = inLocal || std::abs(std::stof(local.substr(value)) - shown) < 0.006f;
        }
        // A score of zero passes without a local entry.
        EXPECT_TRUE(inLocal || shown == 0) << score << "\n" << local;
        // Only the first Bot row is read. It may come from an earlier seed with a better score,
        // hence the comparison is "at least" and not "equal".
        const std::size_t firstScore = online.find("\tBot\t") + 5;
        EXPECT_GE(std::stof(online.substr(firstScore)) + 0.006f, shown) << online;
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
