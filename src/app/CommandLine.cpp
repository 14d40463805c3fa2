/*
 * Turns argv into a CommandLine in one pass from left to right, or into a one-line error and no
 * result. An option is matched by its exact text, its value is taken from the next argument and
 * checked at once, and the first failure ends the parse. A repeated option overwrites what it set
 * before. Rules that join several options run after the loop, so the order in which they were
 * typed doesn't matter. Nothing is applied here: the file system is only looked at, and the struct
 * is the whole result.
 */
#include "app/CommandLine.h"

#include "app/GameSetup.h"
#include "game/scores/DailyTest.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "services/leaderboard/HttpLeaderboardBackend.h"

namespace app {
namespace {
// The whole text must be the number: from_chars stops happily at the x of "12x", so the end
// pointer is compared too. Empty text, a leading space, a plus sign and a value too large for T
// all give false. After "12x" out already holds 12, so callers must not use it on false.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}
// Decides whether the word after --autoplay is its accuracy. "nan" and "-1" count as numbers, so
// they are taken as the accuracy and refused by its range check, not reported as unknown options.
bool IsNumber(const char* s) {
    if (!s || !*s) return false;
    float f = 0;
    return ParseNumber(std::string(s), f);
}
// A finite number in [low, high]; from_chars alone takes "nan", "inf" and 1e-300.
bool ParseFinite(const std::string& text, double& out, double low, double high) {
    return ParseNumber(text, out) && std::isfinite(out) && out >= low && out <= high;
}
// The error_code overload gives false for a missing or unreadable path where the plain one could
// throw.
bool IsFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}
}  // namespace

// GamesInThisBuild() is one more than the highest index, so a result of 14 prints as 0..13. The
// parser checks against the same function, which keeps the help and the checks in step.
std::string Usage() {
    // The game ranges follow the games this build registers.
    const std::string games = "0.." + std::to_string(GamesInThisBuild() - 1);
    return "Usage: cogniflux [options]\n"
           "  --data-dir DIR        keep preferences, scores, screenshots and the log in DIR\n"
           "  --lang CODE           the system language, as an ISO code (de, ar, zh_CN, ...)\n"
           "  --difficulty 1|2|3    easy, normal or hard (stored as the menu would)\n"
           "  --seed N              seed the game's random generator (reproducible runs)\n"
           "  --headless            no window and no sound; draw off-screen\n"
           "  --fixed-step SECONDS  advance game time by exactly this much every frame\n"
           "  --max-seconds S       stop after S seconds of game time\n"
           "  --window WxH          the window's size in pixels (also the off-screen size with --headless)\n"
           "  --renderer auto|gpu|software  how to draw (auto: the GPU, unless OpenGL is a software rasteriser)\n"
           "  --mode iq|survival|practice|daily   start a mode directly (daily: the day's IQ test)\n"
           "  --daily-date YYYY-MM-DD   the date whose daily test is played (default: today, UTC)\n"
           "  --practice-game K     the game practised with --mode practice (" + games + ")\n"
           "  --game K              an IQ test of game K alone (" + games + "), for demos and tests\n"
           "  --autoplay [ACCURACY] let a bot play, answering right with this probability (default 1)\n"
           "  --autoplay-keys [ACCURACY]  the same bot with the keyboard only (Tab, Enter, 1-9)\n"
           "  --bot-seed N          seed the bot's pace and choices (default 1), apart from --seed\n"
           "  --script FILE         run automation commands from FILE\n"
           "  --prefs               print the preference store (key, type, value) and exit\n"
           "  --leaderboard NAME    print the top ten of an online collection and exit\n"
           "  --make-boards FILE    print word-search boards for a JSON request (\"-\": stdin) and exit\n"
           "  --leaderboard-url URL use the leaderboard service at URL (http:// or https://)\n"
           "  --help                show this help\n";
}

// error is written only on the way to nullopt; after a good parse it still holds whatever the
// caller put there.
std::optional<CommandLine> ParseCommandLine(int argc, const char* const* argv, std::string& error) {
    CommandLine cl;
    // A value is there, is not empty and is not the next option.
    auto value = [&](int& i, const char* flag) -> std::optional<std::string> {
        // Only a double dash marks an option, so the single "-" of --make-boards and a negative
        // number get through to their own checks.
        if (i + 1 >= argc || argv[i + 1][0] == '\0' || std::strncmp(argv[i + 1], "--", 2) == 0) {
            error = std::string(flag) + " needs a value";
            return std::nullopt;
        }
        // i is the loop's own counter, taken by reference; moving it here keeps the loop from
        // reading the value again as an option.
        return std::string(argv[++i]);
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::optional<std::string> v;
        if (arg == "--help" || arg == "-h") {
            // The parse goes on after --help, so a bad option later in the line still ends in an
            // error.
            cl.help = true;
        } else if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--prefs") {
            cl.prefs = true;
        } else if (arg == "--autoplay" || arg == "--autoplay-keys") {
            cl.autoplay = true;
            // Both spellings share this branch and the later one wins: --autoplay-keys followed by
            // --autoplay leaves keys off.
            cl.autoplayKeys = arg == "--autoplay-keys";
            // The accuracy is optional. "--autoplay 0.8" takes 0.8, while "--autoplay --mode iq"
            // leaves the default of 1 and "--mode" for the next turn of the loop.
            if (i + 1 < argc && IsNumber(argv[i + 1])) {
                // The result needs no check, since IsNumber has just parsed the same text as a
                // float.
                ParseNumber(std::string(argv[++i]), cl.accuracy);
                // NaN is neither below 0 nor above 1, so without isfinite it would pass both
                // comparisons.
                if (!std::isfinite(cl.accuracy) || cl.accuracy < 0 || cl.accuracy > 1) {
                    error = arg + " accuracy must be between 0 and 1";
                    return std::nullopt;
                }
            }
        } else if (arg == "--data-dir") {
            // Assigns and tests in one step; on failure value() has already set error.
            if (!(v = value(i, "--data-dir"))) return std::nullopt;
            cl.dataDir = *v;
        } else if (arg == "--lang") {
            if (!(v = value(i, "--lang"))) return std::nullopt;
            cl.lang = *v;
        } else if (arg == "--difficulty") {
            if (!(v = value(i, "--difficulty"))) return std::nullopt;
            // 0 is refused because in the struct it means that the stored difficulty applies.
            if (!ParseNumber(*v, cl.difficulty) || cl.difficulty < 1 || cl.difficulty > 3) {
                error = "--difficulty must be 1, 2 or 3";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            if (!(v = value(i, "--seed"))) return std::nullopt;
            // Parsed apart and then put in the optional, so that 0 counts as a given seed. The
            // type is unsigned, so from_chars refuses a minus sign.
            uint64_t seed = 0;
            if (!ParseNumber(*v, seed)) {
                error = "--seed must be a whole number";
                return std::nullopt;
            }
            cl.seed = seed;
        } else if (arg == "--bot-seed") {
            if (!(v = value(i, "--bot-seed"))) return std::nullopt;
            if (!ParseNumber(*v, cl.botSeed)) {
                error = "--bot-seed must be a whole number";
                return std::nullopt;
            }
        } else if (arg == "--fixed-step") {
            if (!(v = value(i, "--fixed-step"))) return std::nullopt;
            // The lower bound also keeps 0 out, which is the field's default, so a given step
            // differs from none. The same holds for --max-seconds.
            if (!ParseFinite(*v, cl.fixedStep, 0.0001, 0.25)) {
                error = "--fixed-step must be a number of seconds from 0.0001 to 0.25";
                return std::nullopt;
            }
        } else if (arg == "--max-seconds") {
            if (!(v = value(i, "--max-seconds"))) return std::nullopt;
            if (!ParseFinite(*v, cl.maxSeconds, 0.001, 1e6)) {
                error = "--max-seconds must be a number of seconds from 0.001 to 1000000";
                return std::nullopt;
            }
        } else if (arg == "--window") {
            if (!(v = value(i, "--window"))) return std::nullopt;
            // Split at the first x: "1920x1080" gives x = 4, then "1920" and "1080". A second x
            // stays in the height and makes ParseNumber fail.
            const auto x = v->find('x');
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), cl.windowWidth) ||
                !ParseNumber(v->substr(x + 1), cl.windowHeight) || cl.windowWidth < 320 || cl.windowHeight < 240 ||
                cl.windowWidth > 8192 || cl.windowHeight > 8192) {
                error = "--window must be WIDTHxHEIGHT in pixels, from 320x240 to 8192x8192 (for example 1920x1080)";
                return std::nullopt;
            }
        } else if (arg == "--renderer") {
            if (!(v = value(i, "--renderer"))) return std::nullopt;
            if (*v != "auto" && *v != "gpu" && *v != "software") {
                error = "--renderer must be auto, gpu or software";
                return std::nullopt;
            }
            cl.renderer = *v;
        } else if (arg == "--mode") {
            if (!(v = value(i, "--mode"))) return std::nullopt;
            // FirstScene compares the same words and opens the menu for one it doesn't know, so a
            // new mode has to be added in both places.
            if (*v != "iq" && *v != "survival" && *v != "practice" && *v != "daily") {
                error = "--mode must be iq, survival, practice or daily";
                return std::nullopt;
            }
            cl.mode = *v;
        } else if (arg == "--daily-date") {
            if (!(v = value(i, "--daily-date"))) return std::nullopt;
            int64_t day = 0;
            // DayNumber serves only as the test here; the day is dropped and the text itself is
            // kept for SetUpServices to pass on.
            if (!game::DailyTest::DayNumber(*v, day)) {
                error = "--daily-date must be a date written YYYY-MM-DD";
                return std::nullopt;
            }
            cl.dailyDate = *v;
        } else if (arg == "--practice-game") {
            if (!(v = value(i, "--practice-game"))) return std::nullopt;
            // Negative numbers are refused, as -1 stands for no game given; --game follows the
            // same rule.
            if (!ParseNumber(*v, cl.practiceGame) || cl.practiceGame < 0 || cl.practiceGame >= GamesInThisBuild()) {
                error = "--practice-game must be a game index from 0 to " + std::to_string(GamesInThisBuild() - 1);
                return std::nullopt;
            }
        } else if (arg == "--game") {
            if (!(v = value(i, "--game"))) return std::nullopt;
            if (!ParseNumber(*v, cl.game) || cl.game < 0 || cl.game >= GamesInThisBuild()) {
                error = "--game must be a game index from 0 to " + std::to_string(GamesInThisBuild() - 1);
                return std::nullopt;
            }
        } else if (arg == "--script") {
            if (!(v = value(i, "--script"))) return std::nullopt;
            std::error_code ec;
            if (!std::filesystem::is_regular_file(*v, ec)) {
                error = "--script " + *v + ": no such file";
                return std::nullopt;
            }
            cl.script = *v;
        } else if (arg == "--leaderboard") {
            if (!(v = value(i, "--leaderboard"))) return std::nullopt;
            cl.leaderboard = *v;
        } else if (arg == "--make-boards") {
            if (!(v = value(i, "--make-boards"))) return std::nullopt;
            cl.makeBoards = *v;
        } else if (arg == "--leaderboard-url") {
            if (!(v = value(i, "--leaderboard-url"))) return std::nullopt;
            // A bad address here stops the program's start with an error, while LeaderboardUrl
            // only logs a bad one from the settings and carries on without it.
            if (!services::HttpLeaderboardBackend::IsServiceUrl(*v)) {
                error = "--leaderboard-url must be an http:// or https:// address";
                return std::nullopt;
            }
            cl.leaderboardUrl = *v;
        } else {
            // Stray words without dashes end here too.
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // FirstScene tests game before the other modes, so "--game 3 --mode practice" would open an IQ
    // test. "--game 3" alone and "--game 3 --mode iq" both pass.
    if (cl.game >= 0 && !cl.mode.empty() && cl.mode != "iq") {
        error = "--game plays an IQ test; it cannot be combined with --mode " + cl.mode;
        return std::nullopt;
    }
    std::error_code ec;
    // A path that doesn't exist yet passes; only something that exists and is no folder is
    // refused.
    if (!cl.dataDir.empty() && std::filesystem::exists(cl.dataDir, ec) && !IsFolder(cl.dataDir)) {
        error = "--data-dir " + cl.dataDir + " is not a folder";
        return std::nullopt;
    }
    // The readers show what is there; they make no folder.
    if ((cl.prefs || !cl.leaderboard.empty()) && !cl.dataDir.empty() && !IsFolder(cl.dataDir)) {
        error = "--data-dir " + cl.dataDir + ": no such folder";
        return std::nullopt;
    }
    // Without the bot, practice may start with no game named, and practiceGame stays -1.
    if (cl.mode == "practice" && cl.practiceGame < 0 && cl.autoplay) {
        error = "--mode practice with --autoplay needs --practice-game K";
        return std::nullopt;
    }
    return cl;
}

}  // namespace app
