// The online leaderboard for real: the service binary on loopback, two installations of
// the game (two data folders, so two devices) each autoplaying an IQ test against it at
// the same time, and then either installation's listing showing both devices' bests.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <regex>
#include <sstream>

#include "server/ServiceFixture.h"
#include "server/ServiceProcess.h"

namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& s) { return servertest::PostgresCluster::Quote(s); }

// The exit code stays -1 when the shell could not be started or did not exit normally, so neither
// case can pass for one of the statuses the tests expect (0, 1 or 2).
struct GameRun {
    int exitCode = -1;
    std::string out;
};

GameRun Game(const fs::path& dataDir, const std::string& args) {
    // The two paths are quoted as single shell words, while args goes in raw so that the shell
    // splits it into options. Stderr is thrown away, so out holds stdout alone.
    const std::string command = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " + Quoted(COGNIFLUX_BINARY) +
                                " --data-dir " + Quoted(dataDir.string()) + " " + args + " 2>/dev/null";
    GameRun run;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) run.out += buffer;
        // pclose waits for the process and gives its wait status. It comes after the read loop has
        // met end of file, so the game is never cut off while still printing.
        const int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

// Trailing newlines and spaces are trimmed because the device id read here is compared as a map
// key with the id column of the listing, where a stray newline would make it a different device.
std::string FileText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

TEST(LeaderboardServiceEndToEndTest, TwoInstallationsAutoplayAndEitherListsBothBests) {
    servertest::ScratchDir dir;
    const fs::path serviceDir = dir.Path() / "service", first = dir.Path() / "first", second = dir.Path() / "second";
    auto service = servertest::StartServiceBinary(serviceDir.string());
    ASSERT_GT(service.pid, 0);
    ASSERT_GT(service.port, 0) << "the service did not start";
    const std::string url = "http://127.0.0.1:" + std::to_string(service.port);

    const std::string play = "--leaderboard-url " + url +
                             " --mode iq --autoplay --headless --fixed-step 0.05 --max-seconds 900 --seed ";
    // std::launch::async gives each game a thread of its own. The default policy may defer the
    // call until get(), and then the two games could play one after the other instead of together.
    auto one = std::async(std::launch::async, [&] { return Game(first, play + "11"); });
    auto two = std::async(std::launch::async, [&] { return Game(second, play + "12"); });
    const GameRun runs[] = {one.get(), two.get()};
    std::map<std::string, double> expected;  // device id -> score
    const fs::path folders[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(runs[i].exitCode, 0) << runs[i].out;
        std::smatch match;
        // The match points into runs[i].out rather than copying it, so the searched string has to
        // outlive match[1]; the runs array sees to that.
        ASSERT_TRUE(std::regex_search(runs[i].out, match, std::regex(R"(RESULT mode=iq difficulty=2 .*score=([0-9.]+))")))
            << runs[i].out;
        expected[FileText(folders[i] / "device-id")] = std::stod(match[1]);
    }
    // The map is keyed by device id, so two folders with the same id would overwrite each other
    // and leave one entry.
    ASSERT_EQ(expected.size(), 2u) << "two installations, two devices";

    for (const fs::path& folder : folders) {
        const GameRun listing = Game(folder, "--leaderboard-url " + url + " --leaderboard leaderboard2");
        ASSERT_EQ(listing.exitCode, 0) << listing.out;
        std::istringstream lines(listing.out);
        std::map<std::string, double> listed;
        int rank = 0;
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string position, name, score, id;
            std::getline(fields, position, '\t');
            std::getline(fields, name, '\t');
            std::getline(fields, score, '\t');
            std::getline(fields, id, '\t');
            // The expected rank goes up with each line read, so the rows must be numbered 1, 2 in
            // the order they are printed.
            EXPECT_EQ(position, std::to_string(++rank)) << line;
            listed[id] = std::stod(score);
        }
        ASSERT_EQ(listed.size(), 2u) << listing.out;
        for (const auto& [id, score] : expected) {
            ASSERT_TRUE(listed.count(id)) << id << " missing from\n" << listing.out;
            // RESULT prints two decimals, so the expected score may already be 0.005 away from the
            // real one; the tolerance is just above that.
            EXPECT_NEAR(listed[id], score, 0.006) << id;
        }
    }
    // Nothing waits offline, and the service stops cleanly.
    EXPECT_FALSE(fs::exists(first / "leaderboard-outbox.json"));
    EXPECT_FALSE(fs::exists(second / "leaderboard-outbox.json"));
    ::kill(service.pid, SIGTERM);
    EXPECT_EQ(servertest::WaitExit(service.pid), 0);
}

TEST(LeaderboardServiceEndToEndTest, TheServiceAddressMustBeAnHttpOrHttpsUrl) {
    servertest::ScratchDir dir;
    // In turn: no value at all, another option where the value belongs, a scheme other than http
    // or https, and a host and port with no scheme.
    for (const char* bad : {"--leaderboard-url", "--leaderboard-url --headless", "--leaderboard-url ftp://host",
                            "--leaderboard-url 127.0.0.1:8770"}) {
        EXPECT_EQ(Game(dir.Path(), bad).exitCode, 2) << bad;
    }
    // A good address with nothing behind it: the listing fails with status 1, no crash.
    const GameRun listing = Game(dir.Path(), "--leaderboard-url http://127.0.0.1:9 --leaderboard leaderboard2");
    EXPECT_EQ(listing.exitCode, 1);
    EXPECT_TRUE(listing.out.empty()) << listing.out;
}

}  // namespace
