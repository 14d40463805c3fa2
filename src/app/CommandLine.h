#pragma once
// The command line of the game (see `cogniflux --help`).
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct CommandLine {
    std::string dataDir;
    std::string lang;
    int difficulty = 0;  // 0: as stored
    std::optional<uint64_t> seed;
    bool headless = false;
    double fixedStep = 0;
    double maxSeconds = 0;
    std::string mode;  // "", "iq", "survival", "practice", "daily"
    std::string dailyDate;  // --daily-date: the daily test of that date instead of today's
    int practiceGame = -1;
    int game = -1;  // --game K: an IQ test of that one game
    bool autoplay = false;
    bool autoplayKeys = false;  // --autoplay-keys: the bot presses keys, never taps
    float accuracy = 1.0f;
    // --bot-seed: the bot's own pace and choices, apart from the run's seed, so a run
    // replayed with its seed is played the same way.
    uint64_t botSeed = 1;
    std::string script;
    bool help = false;
    bool prefs = false;
    std::string leaderboard;  // a collection to print
    std::string makeBoards;   // a word-search board request (JSON file, "-" for stdin)
    int windowWidth = 1280;   // --window WxH: the window's size, or the off-screen target's
    int windowHeight = 720;
    std::string renderer = "auto";  // auto, gpu or software
    std::string leaderboardUrl;  // the leaderboard service; "" for the setting
};

// Parses argv; on an error returns nullopt and sets error to a one-line reason.
std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string& error);
std::string Usage();

}  // namespace app
