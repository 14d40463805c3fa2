// What tools/kill-saves times its kills by: with COGNIFLUX_SAVE_MARKERS set, the game
// writes one line to stderr as its high-score transaction starts and one once it has
// committed; without it, none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Plays one whole autoplayed IQ test and returns the stderr lines that begin with "save-marker ",
// in the order written.
std::vector<std::string> MarkerLines(const fs::path& dir, bool markers) {
    // The order of the redirections matters: 2>&1 first points stderr at the pipe, then stdout
    // alone goes to /dev/null. The other way round, both would be discarded and no marker would be
    // seen.
    const std::string command = std::string(markers ? "COGNIFLUX_SAVE_MARKERS=1 " : "") +
                                "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " COGNIFLUX_BINARY
                                " --headless --data-dir '" + dir.string() +
                                "' --mode iq --difficulty 2 --fixed-step 0.05 --max-seconds 900 --seed 5 --autoplay"
                                " 2>&1 >/dev/null";
    std::vector<std::string> lines;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[1024];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            const std::string line = buffer;
            if (line.rfind("save-marker ", 0) == 0) lines.push_back(line);
        }
        ::pclose(pipe);
    }
    return lines;
}

TEST(SaveMarkersTest, TheSaveIsBracketedByItsMarkersOnlyWhenAskedFor) {
    const fs::path dir = fs::temp_directory_path() / ("cogniflux_save_markers_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    EXPECT_TRUE(MarkerLines(dir, false).empty());
    const std::vector<std::string> lines = MarkerLines(dir, true);
    fs::remove_all(dir);
    ASSERT_EQ(lines.size(), 2u);
    std::istringstream begin(lines[0]), end(lines[1]);
    std::string word, what;
    // A marker without a readable number leaves or sets its time to 0, which the checks below
    // reject.
    long long beganAt = 0, endedAt = 0;
    begin >> word >> what >> beganAt;
    EXPECT_EQ(what, "begin");
    end >> word >> what >> endedAt;
    EXPECT_EQ(what, "end");
    EXPECT_GT(beganAt, 0);
    // Equal times are accepted, since a quick save can start and end within one tick of the clock.
    EXPECT_GE(endedAt, beganAt);
}

}  // namespace
