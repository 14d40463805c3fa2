// The real game binary, headless, with its bot playing each mode to its end: what it
// prints, and what it leaves in the data folder, read back through the binary's own
// listing options (--prefs, --leaderboard).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "game/scores/RunHistory.h"
#include "game/support/GameContract.h"

namespace {

namespace fs = std::filesystem;

std::string Quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct Output {
    int exitCode = -1;
    std::vector<std::string> lines;  // stdout
    std::string text;                // stdout and the captured stderr, for failure messages
};

// A data folder of its own for one test, removed afterwards.
class DataDir {
public:
    DataDir() {
        static int count = 0;
        path_ = fs::temp_directory_path() / ("cogniflux_modes_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~DataDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

    // Runs the binary on this folder with the given arguments.
    Output Run(const std::string& args) const {
        const fs::path err = path_ / "stderr.txt";
        const std::string command = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " + Quoted(COGNIFLUX_BINARY) +
                                    " --data-dir " + Quoted(path_.string()) + " " + args + " 2> " + Quoted(err.string());
        Output out;
        std::string stdoutText;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe)) stdoutText += buffer;
            int status = ::pclose(pipe);
            out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::istringstream lines(stdoutText);
        for (std::string line; std::getline(lines, line);) out.lines.push_back(line);
        std::ifstream errIn(err);
        std::string errText(std::istreambuf_iterator<char>(errIn), {});
        out.text = "$ " + args + "\nexit " + std::to_string(out.exitCode) + "\nstdout:\n" + stdoutText + "stderr:\n" + errText;
        return out;
    }
    // A bot run of a mode, at a fixed step with a time limit.
    Output Play(const std::string& args) const {
        return Run("--headless --fixed-step 0.05 --max-seconds 900 " + args);
    }

    // key -> "type\tvalue", from `--prefs`.
    std::map<std::string, std::string> Prefs() const {
        Output out = Run("--prefs");
        EXPECT_EQ(out.exitCode, 0) << out.text;
        std::map<std::string, std::string> prefs;
        for (const std::string& line : out.lines) {
            const auto tab = line.find('\t');
            if (tab != std::string::npos) prefs[line.substr(0, tab)] = line.substr(tab + 1);
        }
        return prefs;
    }
    std::string DeviceId() const {
        std::ifstream in(path_ / "device-id");
        std::string id;
        std::getline(in, id);
        return id;
    }

private:
    fs::path path_;
};

std::vector<std::string> ResultLines(const Output& out) {
    std::vector<std::string> results;
    for (const std::string& line : out.lines) {
        if (line.rfind("RESULT", 0) == 0) results.push_back(line);
    }
    return results;
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

TEST(ModesEndToEndTest, AnIqTestSavedByTheBotIsFirstInTheLocalTableAndInTheOnlineTopTen) {
    DataDir dir;
    Output run = dir.Play("--mode iq --autoplay --seed 7");
    ASSERT_EQ(run.exitCode, 0) << run.text;
    const std::vector<std::string> results = ResultLines(run);
    ASSERT_EQ(results.size(), 1u) << run.text;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(results[0], m, std::regex(R"(^RESULT mode=iq difficulty=2 games=\d+ score=(\d+\.\d\d)$)")))
        << run.text;
    const double score = std::stod(m[1]);
    ASSERT_GT(score, 0) << "a right-answering bot scores";

    std::map<std::string, std::string> prefs = dir.Prefs();
    EXPECT_EQ(prefs["ScoreName_Dif20"], "string\tBot");
    const std::vector<std::string> points = Split(prefs["ScorePoints_Dif20"]);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], "float");
    EXPECT_NEAR(std::stod(points[1]), score, 0.005);
    EXPECT_FALSE(prefs.count("ScoreName_Dif2_SURV0")) << "the survival table is not touched";

    Output board = dir.Run("--leaderboard leaderboard2");
    ASSERT_EQ(board.exitCode, 0) << board.text;
    ASSERT_EQ(board.lines.size(), 1u) << board.text;
    const std::vector<std::string> row = Split(board.lines[0]);
    ASSERT_EQ(row.size(), 4u) << board.text;
    EXPECT_EQ(row[0], "1");
    EXPECT_EQ(row[1], "Bot");
    EXPECT_NEAR(std::stod(row[2]), score, 0.005);
    const std::string id = dir.DeviceId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(row[3], id);
}

TEST(ModesEndToEndTest, AnAutoplayedSurvivalRunEndsOnItsResultAndGoesToTheSurvivalTable) {
    DataDir dir;
    Output run = dir.Play("--mode survival --autoplay --seed 5");
    ASSERT_EQ(run.exitCode, 0) << run.text;
    const std::vector<std::string> results = ResultLines(run);
    ASSERT_EQ(results.size(), 1u) << run.text;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(results[0], m,
                                 std::regex(R"(^RESULT mode=survival difficulty=2 games=(\d+) score=(\d+\.\d\d)$)")))
        << run.text;
    const int games = std::stoi(m[1]);
    const double score = std::stod(m[2]);
    // Every game of the build is played at most once, two repetitions of at most 1.5 points
    // each, times 8.
    EXPECT_GE(games, 1);
    EXPECT_LE(games, static_cast<int>(gametest::GamesOfTheBinary().size()));
    EXPECT_LE(score, games * 2 * 1.5 * 8 + 1e-9);
    ASSERT_GT(score, 0) << run.text;

    std::map<std::string, std::string> prefs = dir.Prefs();
    EXPECT_EQ(prefs["ScoreName_Dif2_SURV0"], "string\tBot");
    EXPECT_FALSE(prefs.count("ScoreName_Dif20")) << "the IQ test table is not touched";
}

TEST(ModesEndToEndTest, APracticeGameAnsweredWrongEveryTimeShowsNoneOfItsSixRepetitionsSolved) {
    DataDir dir;
    Output run = dir.Play("--mode practice --practice-game 5 --autoplay 0 --seed 3");
    ASSERT_EQ(run.exitCode, 0) << run.text;
    EXPECT_EQ(ResultLines(run), std::vector<std::string>{"RESULT mode=practice game=5 solved=0/6"}) << run.text;
}

TEST(ModesEndToEndTest, APracticeGameThatIsNotPlayableIsRefusedWithALineAndExitTwo) {
    DataDir dir;
    const int games = app::GamesInThisBuild();
    for (const std::string& k : {std::string("-1"), std::to_string(games), std::string("x")}) {
        Output run = dir.Play("--mode practice --autoplay --practice-game " + k);
        EXPECT_EQ(run.exitCode, 2) << run.text;
        EXPECT_NE(run.text.find("--practice-game must be a game index from 0 to " + std::to_string(games - 1)),
                  std::string::npos) << run.text;
    }
    // Every index is either played or refused at once, never left running until the limit.
    int refused = 0;
    for (int k = 0; k < games; ++k) {
        Output run = dir.Run("--headless --fixed-step 0.05 --max-seconds 0.5 --mode practice --practice-game " + std::to_string(k));
        if (run.exitCode == 2) {
            ++refused;
            EXPECT_NE(run.text.find("--practice-game " + std::to_string(k) + ": that game is not in this build yet"),
                      std::string::npos) << run.text;
        } else {
            EXPECT_EQ(run.exitCode, 0) << run.text;
        }
    }
    RecordProperty("refused", refused);
}

// The hidden-object search: the bot taps the hidden copies where they are and solves
// every level; a bot that only misses costs itself time until each level runs out, and
// the six levels are still played and marked.
TEST(ModesEndToEndTest, TheHiddenObjectSearchIsSolvedByTapsOnItsCopiesAndMissesOnlyCostTime) {
    DataDir dir;
    Output solved = dir.Play("--mode practice --practice-game 6 --autoplay --difficulty 3 --seed 11");
    ASSERT_EQ(solved.exitCode, 0) << solved.text;
    EXPECT_EQ(ResultLines(solved), std::vector<std::string>{"RESULT mode=practice game=6 solved=6/6"}) << solved.text;

    Output missed = dir.Play("--mode practice --practice-game 6 --autoplay 0 --seed 11");
    ASSERT_EQ(missed.exitCode, 0) << missed.text;
    EXPECT_EQ(ResultLines(missed), std::vector<std::string>{"RESULT mode=practice game=6 solved=0/6"}) << missed.text;
    EXPECT_EQ(missed.text.find("HiddenObjectsGame"), std::string::npos) << "no diagnostics from the game\n" << missed.text;
}

}  // namespace

namespace history_e2e {

// Every finished run goes into the history, whether or not it was saved to a table, and
// the next process reads it back.
TEST(ModesEndToEndTest, EveryFinishedRunIsInTheHistoryWithItsSeedAndGamesAfterARestart) {
    DataDir dir;
    Output iq = dir.Play("--mode iq --autoplay --seed 7");
    ASSERT_EQ(iq.exitCode, 0) << iq.text;
    Output survival = dir.Play("--mode survival --autoplay 0 --seed 5");
    ASSERT_EQ(survival.exitCode, 0) << survival.text;
    std::smatch m;
    const std::vector<std::string> iqResult = ResultLines(iq);
    ASSERT_EQ(iqResult.size(), 1u);
    ASSERT_TRUE(std::regex_match(iqResult[0], m, std::regex(R"(^RESULT mode=iq difficulty=2 games=(\d+) score=(\d+\.\d\d)$)")));
    const size_t games = std::stoul(m[1]);
    const double score = std::stod(m[2]);

    ASSERT_TRUE(game::RunHistory::Open((dir.path() / game::RunHistory::kFileName).string()));
    const std::vector<game::RunRecord> runs = game::RunHistory::All();
    game::RunHistory::Close();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].mode, "iq");
    EXPECT_EQ(runs[0].difficulty, 2);
    EXPECT_EQ(runs[0].seed, 7u);
    EXPECT_NEAR(runs[0].score, score, 0.005);
    ASSERT_EQ(runs[0].games.size(), games);
    float points = 0;
    for (const game::PlayedGame& g : runs[0].games) {
        EXPECT_FALSE(g.solved.empty()) << "game " << g.game;
        EXPECT_GT(g.seconds, 0) << "game " << g.game;
        points += g.points;
    }
    EXPECT_NEAR(points * 8, score, 0.01) << "the games' points make the score";
    EXPECT_GT(runs[0].playedAt, 1700000000);

    EXPECT_EQ(runs[1].mode, "survival");
    EXPECT_EQ(runs[1].seed, 5u);
    EXPECT_FLOAT_EQ(runs[1].score, 0);
    // A bot that only misses fails its first game, and the next one with the extra life
    // its accepted ad gave.
    ASSERT_FALSE(runs[1].games.empty());
    EXPECT_LE(runs[1].games.size(), 2u);
    for (const game::PlayedGame& g : runs[1].games) EXPECT_EQ(g.SolvedCount(), 0) << "game " << g.game;
}

}  // namespace history_e2e

namespace daily_e2e {

std::vector<game::RunRecord> History(const DataDir& dir) {
    EXPECT_TRUE(game::RunHistory::Open((dir.path() / game::RunHistory::kFileName).string()));
    std::vector<game::RunRecord> runs = game::RunHistory::All();
    game::RunHistory::Close();
    return runs;
}

std::vector<int> Games(const game::RunRecord& run) {
    std::vector<int> games;
    for (const game::PlayedGame& g : run.games) games.push_back(g.game);
    return games;
}

// Two players on the same day get the same test; the next day's is another; and a day
// counts its first result only.
TEST(ModesEndToEndTest, TheDailyTestIsTheSameForTwoPlayersOnADayAndAnotherTheNextDay) {
    DataDir first, second;
    for (const DataDir* dir : {&first, &second}) {
        Output run = dir->Play("--mode daily --daily-date 2026-12-24 --autoplay --difficulty 3");
        ASSERT_EQ(run.exitCode, 0) << run.text;
        ASSERT_EQ(ResultLines(run).size(), 1u) << run.text;
        EXPECT_NE(ResultLines(run)[0].find("mode=iq difficulty=2 "), std::string::npos) << "a daily test is a normal IQ test";
    }
    Output nextDay = second.Play("--mode daily --daily-date 2026-12-25 --autoplay");
    ASSERT_EQ(nextDay.exitCode, 0) << nextDay.text;
    Output again = second.Play("--mode daily --daily-date 2026-12-25 --autoplay");
    ASSERT_EQ(again.exitCode, 0) << again.text;

    const std::vector<game::RunRecord> a = History(first), b = History(second);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(a[0].dailyDate, "2026-12-24");
    EXPECT_EQ(b[0].dailyDate, "2026-12-24");
    EXPECT_EQ(a[0].seed, b[0].seed);
    EXPECT_EQ(Games(a[0]), Games(b[0]));
    EXPECT_FLOAT_EQ(a[0].score, b[0].score) << "the same puzzles answered the same way";

    EXPECT_EQ(b[1].dailyDate, "2026-12-25");
    EXPECT_NE(b[1].seed, b[0].seed);
    EXPECT_NE(Games(b[1]), Games(b[0]));
    EXPECT_EQ(b[2].seed, b[1].seed) << "the same day's test again";
    EXPECT_EQ(b[2].dailyDate, "") << "a day has one daily result";
}

// The whole IQ test without a mouse: dialogs and buttons by Tab and Enter, answer cards
// by their number, the name typed.
TEST(ModesEndToEndTest, AnIqTestIsPlayedToItsEndWithTheKeyboardOnly) {
    DataDir dir;
    Output run = dir.Play("--mode iq --autoplay-keys --seed 7");
    ASSERT_EQ(run.exitCode, 0) << run.text;
    ASSERT_EQ(ResultLines(run).size(), 1u) << run.text;
    const std::vector<game::RunRecord> runs = History(dir);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_GT(runs[0].score, 0);
    for (const game::PlayedGame& g : runs[0].games) {
        EXPECT_EQ(g.SolvedCount(), static_cast<int>(g.solved.size())) << "game " << g.game << " played by keys";
    }
    EXPECT_EQ(dir.Prefs()["ScoreName_Dif20"], "string\tBot") << "the save dialog was reached and its name typed";
    EXPECT_EQ(run.text.find("with the keyboard"), std::string::npos) << "nothing the bot could not reach\n" << run.text;
}

// The two games played on a board with a cursor of its own, without a mouse: the search
// at its hardest (the smallest gap, the least time) by its cursor ring, the word search
// by its letter cursor, every selection begun and ended with Enter.
TEST(ModesEndToEndTest, TheSearchAndTheWordSearchAreSolvedWithTheKeyboardOnly) {
    DataDir dir;
    Output search = dir.Play("--mode practice --practice-game 6 --autoplay-keys --difficulty 3 --seed 11");
    ASSERT_EQ(search.exitCode, 0) << search.text;
    EXPECT_EQ(ResultLines(search), std::vector<std::string>{"RESULT mode=practice game=6 solved=6/6"}) << search.text;

    Output words = dir.Play("--mode practice --practice-game 13 --autoplay-keys --seed 5");
    ASSERT_EQ(words.exitCode, 0) << words.text;
    EXPECT_EQ(ResultLines(words), std::vector<std::string>{"RESULT mode=practice game=13 solved=1/1"}) << words.text;
    for (const Output* run : {&search, &words}) {
        EXPECT_EQ(run->text.find("with the keyboard"), std::string::npos) << run->text;
    }
}

}  // namespace daily_e2e
