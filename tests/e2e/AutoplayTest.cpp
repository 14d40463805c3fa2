// The real game binary, headless, with its bot playing an IQ test through the real input
// path: the one RESULT line it prints is what scripts and CI read. How many games a test
// plays, and so its highest score, comes from the catalogue of this build.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "game/core/GameCatalogue.h"
#include "game/support/GameContract.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::vector<std::string> resultLines;  // stdout lines starting with "RESULT"
    std::string stdoutText, stderrText;
};

struct Result {
    int difficulty = 0;
    int games = 0;
    std::string score;  // as printed, two decimals
};

std::string Quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

fs::path NewDataFolder() {
    static int runs = 0;
    const fs::path dir = fs::temp_directory_path() /
                         ("cogniflux_e2e_" + std::to_string(::getpid()) + "_" + std::to_string(++runs));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs an IQ test with the bot in the data folder dir, kept afterwards.
GameRun PlayIqTestIn(const fs::path& dir, const std::string& extraArgs) {
    const std::string command = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " + Quoted(COGNIFLUX_BINARY) +
                                " --headless --data-dir " + Quoted(dir.string()) +
                                " --mode iq --fixed-step 0.05 --max-seconds 900 " + extraArgs + " 2> " +
                                Quoted((dir / "stderr.txt").string());
    GameRun run;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) run.stdoutText += buffer;
        int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::istringstream lines(run.stdoutText);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("RESULT", 0) == 0) run.resultLines.push_back(line);
    }
    std::ifstream err(dir / "stderr.txt");
    run.stderrText.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

// Runs an IQ test with the bot in a data folder of its own.
GameRun PlayIqTest(const std::string& extraArgs) {
    const fs::path dir = NewDataFolder();
    GameRun run = PlayIqTestIn(dir, extraArgs);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return run;
}

// The seed of the last run kept in a data folder's history, 0 when there is none.
uint64_t LastRunSeed(const fs::path& dir) {
    sqlite3* db = nullptr;
    uint64_t seed = 0;
    if (sqlite3_open_v2((dir / "history.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT seed FROM runs ORDER BY id DESC LIMIT 1", -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW) {
            seed = static_cast<uint64_t>(sqlite3_column_int64(query, 0));
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return seed;
}

std::optional<Result> ParseResult(const GameRun& run) {
    if (run.resultLines.size() != 1) return std::nullopt;
    static const std::regex pattern(R"(^RESULT mode=iq difficulty=([123]) games=(\d+) score=(\d+\.\d\d)$)");
    std::smatch m;
    if (!std::regex_match(run.resultLines[0], m, pattern)) return std::nullopt;
    return Result{std::stoi(m[1]), std::stoi(m[2]), m[3]};
}

std::string Describe(const GameRun& run) {
    return "exit " + std::to_string(run.exitCode) + "\nstdout:\n" + run.stdoutText + "\nstderr:\n" + run.stderrText;
}

// What a test of this build plays: nine different games (eight at easy), or as many as exist.
struct Catalogue {
    int normal = 0, easy = 0;
    std::vector<int> games;
};
const Catalogue& ThisBuild() {
    static const Catalogue c = [] {
        Catalogue out;
        out.games = gametest::GamesOfTheBinary();
        app::RegisterGames();
        int easy = 0;
        for (int k : out.games) easy += game::GameCatalogue::PlayedAtEasy(k) ? 1 : 0;
        game::GameCatalogue::ClearForTests();
        out.normal = std::min<int>(9, static_cast<int>(out.games.size()));
        out.easy = std::min(8, easy);
        return out;
    }();
    return c;
}
// Every game has at most two repetitions worth at most 1.5 points; the test multiplies by 8.
double HighestScore(int games) { return games * 2 * 1.5 * 8; }

TEST(AutoplayTest, ABotPlaysTheGamesOfAnIqTestToAScoreAndTheSameSeedReplaysIt) {
    GameRun first = PlayIqTest("--autoplay --seed 7");
    ASSERT_EQ(first.exitCode, 0) << Describe(first);
    std::optional<Result> result = ParseResult(first);
    ASSERT_TRUE(result) << Describe(first);
    EXPECT_EQ(result->difficulty, 2);
    EXPECT_EQ(result->games, ThisBuild().normal);
    const double score = std::stod(result->score);
    EXPECT_GT(score, 0);
    EXPECT_LE(score, HighestScore(result->games));

    GameRun again = PlayIqTest("--autoplay --seed 7");
    ASSERT_EQ(again.exitCode, 0) << Describe(again);
    std::optional<Result> replay = ParseResult(again);
    ASSERT_TRUE(replay) << Describe(again);
    EXPECT_EQ(replay->score, result->score);
}

TEST(AutoplayTest, ARunReplayedWithItsOwnSeedScoresTheSameAndAFirstStartChangesNothing) {
    // The bot's pace has a seed of its own: a run without --seed, replayed with the seed it
    // chose, is played the same way. Its first start in a new folder asks the privacy
    // question, the replay does not.
    const fs::path dir = NewDataFolder();
    GameRun first = PlayIqTestIn(dir, "--autoplay 0.8");
    std::optional<Result> result = ParseResult(first);
    ASSERT_TRUE(result) << Describe(first);
    const uint64_t seed = LastRunSeed(dir);
    ASSERT_NE(seed, 0u);
    GameRun again = PlayIqTestIn(dir, "--autoplay 0.8 --seed " + std::to_string(seed));
    std::optional<Result> replay = ParseResult(again);
    ASSERT_TRUE(replay) << Describe(again);
    EXPECT_EQ(replay->score, result->score);
    GameRun refused = PlayIqTestIn(dir, "--autoplay --bot-seed x");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.stderrText.find("--bot-seed must be a whole number"), std::string::npos) << refused.stderrText;
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

TEST(AutoplayTest, ABotThatAlwaysAnswersWrongScoresZero) {
    GameRun run = PlayIqTest("--autoplay 0 --seed 3");
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    std::optional<Result> result = ParseResult(run);
    ASSERT_TRUE(result) << Describe(run);
    EXPECT_EQ(result->games, ThisBuild().normal);
    EXPECT_EQ(result->score, "0.00");
}

TEST(AutoplayTest, AtEasyTheTestPlaysOnlyTheGamesEasyPlays) {
    GameRun run = PlayIqTest("--autoplay --seed 3 --difficulty 1");
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    std::optional<Result> result = ParseResult(run);
    ASSERT_TRUE(result) << Describe(run);
    EXPECT_EQ(result->difficulty, 1);
    EXPECT_EQ(result->games, ThisBuild().easy);
    EXPECT_GT(std::stod(result->score), 0);
}

// Every game of the build, alone in an IQ test through the real binary: it shows, the bot
// solves it through the real input path, and the test ends on its result.
class EveryGameAloneTest : public ::testing::TestWithParam<int> {};

TEST_P(EveryGameAloneTest, TheBotSolvesItAndTheTestEnds) {
    GameRun run = PlayIqTest("--autoplay --seed 5 --game " + std::to_string(GetParam()));
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    std::optional<Result> result = ParseResult(run);
    ASSERT_TRUE(result) << Describe(run);
    EXPECT_EQ(result->games, 1);
    EXPECT_GT(std::stod(result->score), 0) << Describe(run);
    EXPECT_LE(std::stod(result->score), HighestScore(1));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryGameAloneTest, ::testing::ValuesIn(gametest::GamesOfTheBinary()),
                         gametest::GameParamName);

TEST(AutoplayTest, AGameThatIsNotInTheBuildOrAnotherModeIsRefused) {
    const std::string pastTheLast = "--game " + std::to_string(app::GamesInThisBuild());
    for (const std::string& args : {pastTheLast, std::string("--game -1"), std::string("--game 5 --mode survival"),
                                    std::string("--game")}) {
        GameRun run = PlayIqTest(args);
        EXPECT_EQ(run.exitCode, 2) << args << "\n" << Describe(run);
        EXPECT_NE(run.stderrText.find("--game"), std::string::npos) << args << "\n" << Describe(run);
    }
}

}  // namespace

namespace {

TEST(AutoplayTest, ABotSolvesTheWordSearchBoardByDraggingAcrossItsLetters) {
    // The later --mode wins: a practice of the word search, one board.
    GameRun run = PlayIqTest("--mode practice --practice-game 13 --autoplay --seed 5");
    ASSERT_EQ(run.exitCode, 0) << Describe(run);
    ASSERT_EQ(run.resultLines.size(), 1u) << Describe(run);
    EXPECT_EQ(run.resultLines[0], "RESULT mode=practice game=13 solved=1/1");
    EXPECT_EQ(run.stderrText.find("[WordSearch"), std::string::npos) << run.stderrText;
}

}  // namespace
