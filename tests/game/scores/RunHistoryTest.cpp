// The history of finished runs: what goes in comes back after a restart, the per-game
// totals follow the runs, and a process killed while writing loses at most that run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/scores/RunHistory.h"

namespace {

namespace fs = std::filesystem;
using game::PlayedGame;
using game::RunHistory;
using game::RunRecord;

class RunHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running in parallel out of each other's folders.
        dir = fs::temp_directory_path() / ("cogniflux_history_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed earlier run with the same process id could have left a folder here, and old
        // runs would upset the counts.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / RunHistory::kFileName).string();
    }
    void TearDown() override {
        RunHistory::Close();
        std::error_code ignored;
        // The error_code overload does not throw, so a failed cleanup cannot fail the test.
        fs::remove_all(dir, ignored);
    }
    static RunRecord Run(const std::string& mode, int difficulty, float score, int gameCount, const std::string& daily = "") {
        RunRecord r;
        r.mode = mode;
        r.difficulty = difficulty;
        r.score = score;
        r.seed = 0xfedcba9876543210ULL;  // above the signed range: it must come back whole
        r.playedAt = 1766534400;
        r.dailyDate = daily;
        // Each game gets two marks, the first solved and the second solved for even i. For i = 1
        // that is game 2 with marks (1, 0), 2.25 points and 11.5 seconds, the values checked after
        // the restart.
        for (int i = 0; i < gameCount; ++i) {
            PlayedGame g;
            g.game = i + 1;
            g.solved = {true, i % 2 == 0};
            g.points = 1.25f + i;
            g.seconds = 10.5f + i;
            r.games.push_back(g);
        }
        return r;
    }
    fs::path dir;
    std::string file;
};

TEST_F(RunHistoryTest, RunsComeBackWholeAfterARestartWithTheirTotalsBestAndRecentScores) {
    ASSERT_TRUE(RunHistory::Open(file));
    // These are not const because Append writes the new id into the record it is given.
    RunRecord a = Run("iq", 2, 100.5f, 3), b = Run("iq", 2, 80, 3, "2026-12-24"), c = Run("survival", 2, 300, 1);
    ASSERT_TRUE(RunHistory::Append(a));
    ASSERT_TRUE(RunHistory::Append(b));
    ASSERT_TRUE(RunHistory::Append(c));
    EXPECT_LT(a.id, b.id);
    RunHistory::Close();

    ASSERT_TRUE(RunHistory::Open(file));
    std::vector<RunRecord> all = RunHistory::All();
    ASSERT_EQ(all.size(), 3u);
    // All returns the runs in the order they were added, so index 1 is b.
    EXPECT_EQ(all[1].id, b.id);
    EXPECT_EQ(all[1].seed, b.seed);
    EXPECT_EQ(all[1].dailyDate, "2026-12-24");
    EXPECT_EQ(all[1].playedAt, b.playedAt);
    ASSERT_EQ(all[1].games.size(), 3u);
    EXPECT_EQ(all[1].games[1].game, 2);
    EXPECT_EQ(all[1].games[1].solved, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(all[1].games[1].points, 2.25f);
    EXPECT_FLOAT_EQ(all[1].games[1].seconds, 11.5f);
    EXPECT_EQ(RunHistory::Find(c.id).mode, "survival");
    // Find reports an unknown id with a record whose id is 0.
    EXPECT_EQ(RunHistory::Find(9999).id, 0);

    EXPECT_EQ(RunHistory::RecentScores("iq", 2, 50), (std::vector<float>{100.5f, 80}));
    // The limit keeps the newest scores while the result still runs from oldest to newest: of
    // 100.5 and 80, a limit of 1 leaves 80.
    EXPECT_EQ(RunHistory::RecentScores("iq", 2, 1), (std::vector<float>{80}));
    EXPECT_TRUE(RunHistory::RecentScores("iq", 3, 50).empty()) << "difficulties never mix";
    EXPECT_FLOAT_EQ(RunHistory::BestScore("iq", 2), 100.5f);
    EXPECT_FLOAT_EQ(RunHistory::BestScore("survival", 2), 300);
    EXPECT_EQ(RunHistory::RunCount("iq", 2), 2);
    // Game 2 was played twice at iq 2 with marks (1, 0) each time.
    std::vector<game::GameTotal> totals = RunHistory::Totals("iq", 2);
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_EQ(totals[1].game, 2);
    EXPECT_EQ(totals[1].solved, 2);
    // played counts marks, not runs: two runs with two marks give 4, of which one per run was
    // solved, giving 2.
    EXPECT_EQ(totals[1].played, 4);
    EXPECT_EQ(RunHistory::Totals("survival", 2).size(), 1u);
    EXPECT_EQ(RunHistory::DailyDates(), (std::vector<std::string>{"2026-12-24"}));
    EXPECT_TRUE(RunHistory::HasDaily("2026-12-24"));
    EXPECT_FALSE(RunHistory::HasDaily("2026-12-23"));

    ASSERT_TRUE(RunHistory::DeleteAll());
    RunHistory::Close();
    ASSERT_TRUE(RunHistory::Open(file));
    EXPECT_TRUE(RunHistory::All().empty());
    EXPECT_TRUE(RunHistory::Totals("iq", 2).empty());
}

TEST_F(RunHistoryTest, AProcessKilledWhileWritingLosesAtMostTheRunItWasWriting) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The fork comes before either process opens the history, so no open file handle is shared
    // between them.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        // _exit ends the child without running the test framework's cleanup or reports inherited
        // from the parent.
        if (!RunHistory::Open(file)) ::_exit(3);
        for (int i = 0;; ++i) {
            RunRecord r = Run("iq", 2, static_cast<float>(i), 9);
            if (!RunHistory::Append(r)) ::_exit(4);
            // The byte goes out once run 20 is stored, so at least 21 runs, 0 to 20, are complete
            // before the parent acts. The (void)! discards a result the compiler may warn about.
            if (i == 20) (void)!::write(ready[1], "x", 1);
        }
    }
    ::close(ready[1]);
    char byte = 0;
    // Blocks until the byte arrives. The parent has closed its own write end, so if the child dies
    // early, read returns 0 instead of waiting forever.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the writer stored its first runs";
    ::close(ready[0]);
    // The writer is in the middle of its next runs: most of its time is spent inside one.
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // False if the child left by itself with code 3 or 4, in which case no write was interrupted.
    ASSERT_TRUE(WIFSIGNALED(status));

    ASSERT_TRUE(RunHistory::Open(file));
    const std::vector<RunRecord> runs = RunHistory::All();
    ASSERT_GE(runs.size(), 21u);
    int played = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        // Each score is the run's own number, so a lost run would shift the later ones. Small
        // whole numbers are exact in a float, so plain equality works.
        EXPECT_EQ(runs[i].score, static_cast<float>(i)) << "no run before the last is missing";
        EXPECT_EQ(runs[i].games.size(), 9u) << "run " << i << " is whole";
        // Two marks per game and nine games make 18 per run, so 21 runs give 378.
        played += 2 * static_cast<int>(runs[i].games.size());
    }
    int totalPlayed = 0;
    // Sums the stored totals to compare with the runs themselves: a run saved without its totals,
    // or totals without their run, would make the two differ.
    for (const game::GameTotal& t : RunHistory::Totals("iq", 2)) totalPlayed += t.played;
    EXPECT_EQ(totalPlayed, played) << "the totals hold exactly the runs stored";
    RunRecord next = Run("iq", 2, 1, 1);
    EXPECT_TRUE(RunHistory::Append(next)) << "the file takes new runs after the kill";
}

}  // namespace
