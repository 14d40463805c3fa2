// The history of finished runs: what goes in comes back after a restart, the per-game
// totals follow the runs, a file of the older schema keeps its runs, and a process killed
// while writing loses at most that run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <tuple>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "game/scores/RunHistory.h"

namespace {

namespace fs = std::filesystem;
using game::PlayedGame;
using game::RunHistory;
using game::RunRecord;

// Checks the SQLite history of runs through its static calls, with a folder for each test named by
// process id and test name so that parallel runs do not meet. Most tests append runs built by Run,
// then close and reopen the file, so that what they read comes from disk; others kill the writer,
// damage the file or start from an older one. Totals are compared with sums worked out from the
// runs. The history and the log are shared by the process, so TearDown closes both before removing
// the folder.
class RunHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("cogniflux_history_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an earlier run that crashed may have this
        // very name.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / RunHistory::kFileName).string();
    }
    void TearDown() override {
        RunHistory::Close();
        engine::Log::CloseFile();
        engine::Log::SetQuiet(false);
        // With an error code the removal reports failure instead of throwing, so a leftover file
        // does not fail the test.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    // The log from now on goes to a file of the test's own.
    void CaptureLog() {
        // Called before the Open whose messages a test wants to read; lines logged earlier are not
        // in the file.
        engine::Log::SetQuiet(true);
        engine::Log::OpenFile((dir / "log.txt").string());
    }
    // Reads the file while the log still has it open. Gives an empty text when no log file was
    // made.
    std::string LogText() const {
        std::ifstream in(dir / "log.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The files of the folder whose names start with prefix.
    std::vector<fs::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir)) {
            // Searching backwards from position 0 can match only at the start, so this is a
            // starts-with test.
            if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
        }
        return found;
    }
    static void Overwrite(const std::string& path, std::uintmax_t offset, const std::string& bytes) {
        // Opening for both reading and writing keeps the existing content; writing alone would cut
        // the file to nothing first.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(static_cast<std::streamoff>(offset));
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // Builds a run whose values follow from the index, so tests can predict them. Games are
    // numbered from 1 with two repetitions each, the second solved only in odd-numbered games:
    // game 2 has marks (1, 0), 1.25 + 1 = 2.25 points and 10.5 + 1 = 11.5 seconds. Levels stay
    // empty, and the id is left for Append to set.
    static RunRecord Run(const std::string& mode, int difficulty, float score, int gameCount, const std::string& daily = "") {
        RunRecord r;
        r.mode = mode;
        r.difficulty = difficulty;
        r.score = score;
        r.seed = 0xfedcba9876543210ULL;  // above the signed range: it must come back whole
        r.playedAt = 1766534400;
        r.dailyDate = daily;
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
    // Two runs share a mode and difficulty and the third has another mode, so a query that mixes
    // modes gives a wrong count, best score or total.
    RunRecord a = Run("iq", 2, 100.5f, 3), b = Run("iq", 2, 80, 3, "2026-12-24"), c = Run("survival", 2, 300, 1);
    ASSERT_TRUE(RunHistory::Append(a));
    ASSERT_TRUE(RunHistory::Append(b));
    ASSERT_TRUE(RunHistory::Append(c));
    // Append writes the new id into the record passed to it, and ids grow in the order of
    // appending.
    EXPECT_LT(a.id, b.id);
    RunHistory::Close();

    ASSERT_TRUE(RunHistory::Open(file));
    std::vector<RunRecord> all = RunHistory::All();
    ASSERT_EQ(all.size(), 3u);
    // All lists the oldest run first, so index 1 is b.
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
    // An unknown id gives a record with id 0, which no stored run has.
    EXPECT_EQ(RunHistory::Find(9999).id, 0);

    EXPECT_EQ(RunHistory::RecentScores("iq", 2, 50), (std::vector<float>{100.5f, 80}));
    // The limit keeps the newest scores and the list runs from old to new: of 100.5 and then 80, a
    // limit of 1 leaves 80.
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
    EXPECT_EQ(totals[1].played, 4);
    EXPECT_EQ(RunHistory::Totals("survival", 2).size(), 1u);
    EXPECT_EQ(RunHistory::DailyDates(), (std::vector<std::string>{"2026-12-24"}));
    EXPECT_TRUE(RunHistory::HasDaily("2026-12-24"));
    EXPECT_FALSE(RunHistory::HasDaily("2026-12-23"));

    // The file is reopened after the delete to show that the runs and their totals are gone from
    // disk, not just from memory.
    ASSERT_TRUE(RunHistory::DeleteAll());
    RunHistory::Close();
    ASSERT_TRUE(RunHistory::Open(file));
    EXPECT_TRUE(RunHistory::All().empty());
    EXPECT_TRUE(RunHistory::Totals("iq", 2).empty());
}

TEST_F(RunHistoryTest, AProcessKilledWhileWritingLosesAtMostTheRunItWasWriting) {
    // The child tells the parent through this pipe that its first runs are stored, so the kill
    // cannot come before there is something to check.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        // The history is opened only after the fork, since a SQLite connection must not be carried
        // into a child process. The child leaves through _exit so that it does not run the test
        // framework's own exit work, and the codes 3 and 4 tell a failed open from a failed
        // append.
        if (!RunHistory::Open(file)) ::_exit(3);
        for (int i = 0;; ++i) {
            // The score is the run's number, which lets the parent notice a gap.
            RunRecord r = Run("iq", 2, static_cast<float>(i), 9);
            if (!RunHistory::Append(r)) ::_exit(4);
            // Runs 0 to 20 are stored by now, which is 21; the loop then goes on until the kill.
            if (i == 20) (void)!::write(ready[1], "x", 1);
        }
    }
    ::close(ready[1]);
    char byte = 0;
    // Blocks until the byte comes. The parent has closed its own writing end, so a child that
    // exits early makes this return 0 instead of waiting forever.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the writer stored its first runs";
    ::close(ready[0]);
    // The writer is in the middle of its next runs: most of its time is spent inside one.
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Separates a child ended by the signal from one that left by itself after an error. Waiting
    // for it first also ensures that it no longer has the file open.
    ASSERT_TRUE(WIFSIGNALED(status));

    ASSERT_TRUE(RunHistory::Open(file));
    const std::vector<RunRecord> runs = RunHistory::All();
    ASSERT_GE(runs.size(), 21u);
    int played = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].score, static_cast<float>(i)) << "no run before the last is missing";
        EXPECT_EQ(runs[i].games.size(), 9u) << "run " << i << " is whole";
        // Each game has two repetitions, so a whole run adds 2 x 9 = 18, and 21 runs give 378. A
        // run stored without its totals, or totals without their run, would break the equality
        // below.
        played += 2 * static_cast<int>(runs[i].games.size());
    }
    int totalPlayed = 0;
    for (const game::GameTotal& t : RunHistory::Totals("iq", 2)) totalPlayed += t.played;
    EXPECT_EQ(totalPlayed, played) << "the totals hold exactly the runs stored";
    RunRecord next = Run("iq", 2, 1, 1);
    EXPECT_TRUE(RunHistory::Append(next)) << "the file takes new runs after the kill";
}

// A damaged file is moved aside, a fresh one started, and every run that can still be read
// whole comes along: the progress screen, the streak and the review go on, and new runs
// are stored again.
TEST_F(RunHistoryTest, ADamagedFileIsMovedAsideAndTheRunsThatCanBeReadAreKept) {
    struct Damage {
        const char* name;
        // Chooses what is expected after the damage: some of the runs, or none.
        bool someRunsReadable;
        std::function<void(const std::string&)> apply;
    };
    const Damage damages[] = {
        {"the last pages overwritten", true,
         [](const std::string& path) {
             // Overwrites the last 12288 bytes in place. The length and the start of the file stay
             // as they were, so it still looks like a database and the damage is met only further
             // in.
             const auto size = fs::file_size(path);
             Overwrite(path, size - 3 * 4096, std::string(3 * 4096, '\xA5'));
         }},
        {"not a database at all", false,
         [](const std::string& path) { Overwrite(path, 0, std::string(512, 'x')); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Each kind of damage starts in an empty folder, or the file moved aside in the round
        // before would be counted again.
        fs::remove_all(dir);
        fs::create_directories(dir);
        ASSERT_TRUE(RunHistory::Open(file));
        std::vector<RunRecord> written;
        for (int i = 0; i < 300; ++i) {
            // The remainder spreads the runs over three groups: 0 gives survival at difficulty 1,
            // 1 gives iq at 2, and 2 gives iq at 3. Run 4, for example, is iq at difficulty 2.
            written.push_back(Run(i % 3 ? "iq" : "survival", 1 + i % 3, static_cast<float>(i), 9, ""));
            ASSERT_TRUE(RunHistory::Append(written.back()));
        }
        // The damage is done to a closed file, as an open connection could still hold good pages
        // or write over the damaged ones.
        RunHistory::Close();
        damage.apply(file);

        CaptureLog();
        ASSERT_TRUE(RunHistory::Open(file)) << LogText();
        EXPECT_TRUE(RunHistory::IsPersistent());
        const auto aside = FilesStartingWith(std::string(RunHistory::kFileName) + ".corrupt-");
        ASSERT_EQ(aside.size(), 1u) << "the damaged file is kept beside the fresh one";
        EXPECT_NE(LogText().find("moved it aside to " + aside[0].string()), std::string::npos) << LogText();

        const std::vector<RunRecord> kept = RunHistory::All();
        if (damage.someRunsReadable) {
            // Over 100 shows that the copy did not give up early, and fewer than the 300 written
            // shows that the damage really cost some runs.
            EXPECT_GT(kept.size(), 100u);
            EXPECT_LT(kept.size(), written.size());
        } else {
            EXPECT_TRUE(kept.empty());
        }
        std::map<std::tuple<std::string, int, int>, std::pair<int, int>> totals;  // mode, difficulty, game
        for (const RunRecord& run : kept) {
            ASSERT_GE(run.id, 1);
            // Ids start at 1 in a new file, so the run with id 1 is written[0]. This works only if
            // the rescued runs keep their ids.
            const RunRecord& original = written[static_cast<size_t>(run.id - 1)];
            EXPECT_EQ(run.score, original.score) << "run " << run.id << " keeps its id";
            EXPECT_EQ(run.mode, original.mode);
            EXPECT_EQ(run.seed, original.seed);
            ASSERT_EQ(run.games.size(), original.games.size()) << "run " << run.id << " is whole";
            for (const PlayedGame& g : run.games) {
                // The first use of a key starts at (0, 0); the pair then gathers solved and played
                // repetitions from the kept runs alone.
                auto& t = totals[{run.mode, run.difficulty, g.game}];
                t.first += g.SolvedCount();
                t.second += static_cast<int>(g.solved.size());
            }
        }
        for (const std::string mode : {"iq", "survival"}) {
            for (int d = 1; d <= 3; ++d) {
                for (const game::GameTotal& t : RunHistory::Totals(mode, d)) {
                    // A game found in no kept run gives (0, 0) here, so totals left over from a
                    // lost run fail the comparison.
                    const auto expected = totals[{mode, d, t.game}];
                    EXPECT_EQ(t.solved, expected.first) << mode << d << " game " << t.game;
                    EXPECT_EQ(t.played, expected.second) << mode << d << " game " << t.game;
                }
            }
        }

        // The next run is stored, and is there after a restart.
        RunRecord next = Run("iq", 2, 999, 9);
        ASSERT_TRUE(RunHistory::Append(next)) << LogText();
        RunHistory::Close();
        ASSERT_TRUE(RunHistory::Open(file));
        EXPECT_EQ(RunHistory::Find(next.id).score, 999.0f);
        // The rescued runs must outlast another opening as well, with just the new one added.
        EXPECT_EQ(RunHistory::All().size(), kept.size() + 1);
        // The history and the log are closed before the next round removes the folder they lie in.
        RunHistory::Close();
        engine::Log::CloseFile();
    }
}

// A file the fuzzer made, whose damaged pages lead a scan of the runs round in circles:
// copying what can be read stops where the ids stop growing.
TEST_F(RunHistoryTest, DamageThatSendsTheScanInCirclesEndsTheCopy) {
    const fs::path found = fs::path(COGNIFLUX_SOURCE_ASSETS).parent_path() / "fuzz" / "corpus" / "history" / "looping-pages.sqlite";
    ASSERT_TRUE(fs::exists(found)) << found;
    // Works on a copy, because opening a damaged file moves it aside and the one in the corpus
    // must stay.
    fs::copy_file(found, file);
    CaptureLog();
    // That this returns at all is the main check: a copy following the damaged pages without a
    // stop would never end.
    ASSERT_TRUE(RunHistory::Open(file));
    EXPECT_EQ(FilesStartingWith(std::string(RunHistory::kFileName) + ".corrupt-").size(), 1u);
    EXPECT_NE(LogText().find("the rest could not be"), std::string::npos) << LogText();
    RunRecord next = Run("iq", 2, 50, 2);
    EXPECT_TRUE(RunHistory::Append(next));
}

TEST_F(RunHistoryTest, AnEmptyFileIsLoggedNotTakenSilentlyAsNew) {
    { std::ofstream create(file); }
    CaptureLog();
    ASSERT_TRUE(RunHistory::Open(file));
    // SQLite opens a file of 0 bytes as a new database without an error, so only this message
    // shows that a history may have been lost.
    EXPECT_NE(LogText().find(file + " is an empty file (0 bytes)"), std::string::npos) << LogText();
    RunRecord run = Run("iq", 2, 10, 1);
    ASSERT_TRUE(RunHistory::Append(run));
    RunHistory::Close();
    // A history the game made is never empty: the next start says nothing.
    ASSERT_TRUE(RunHistory::Open(file));
    EXPECT_EQ(LogText().find("empty file", LogText().find("empty file") + 1), std::string::npos) << LogText();
}

// A history written before each repetition's difficulty was kept: its runs stay, read as
// played at the run's difficulty, the days are counted from them once, and new runs keep
// their difficulties beside them.
TEST_F(RunHistoryTest, AFileOfTheOlderSchemaKeepsItsRunsAndGainsDifficultiesAndDays) {
    {
        // The old file is written through SQLite directly, since RunHistory would create the newer
        // schema. It has no column for the repetitions' difficulties and no table of days.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const char* old =
            "CREATE TABLE runs(id INTEGER PRIMARY KEY, mode TEXT NOT NULL, difficulty INTEGER NOT NULL, score REAL NOT NULL,"
            " seed INTEGER NOT NULL, played_at INTEGER NOT NULL, daily_date TEXT NOT NULL DEFAULT '', game_count INTEGER NOT NULL);"
            "CREATE TABLE run_games(run_id INTEGER NOT NULL, position INTEGER NOT NULL, game INTEGER NOT NULL,"
            " marks TEXT NOT NULL, points REAL NOT NULL, seconds REAL NOT NULL, PRIMARY KEY(run_id, position));"
            "CREATE TABLE game_totals(mode TEXT NOT NULL, difficulty INTEGER NOT NULL, game INTEGER NOT NULL,"
            " solved INTEGER NOT NULL, played INTEGER NOT NULL, PRIMARY KEY(mode, difficulty, game));"
            // Two runs on day 20000 (game 4 twice), one on day 20001.
            "INSERT INTO runs VALUES(1, 'iq', 3, 90, 5, 1728000000, '', 2), (2, 'iq', 3, 70, 6, 1728003600, '', 1),"
            " (3, 'survival', 1, 40, 7, 1728086400, '', 1);"
            "INSERT INTO run_games VALUES(1, 0, 4, '110', 2.5, 30), (1, 1, 7, '01', 0.75, 20),"
            " (2, 0, 4, '1', 1.0, 10), (3, 0, 7, '00', 0, 40);";
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db, old, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_close(db);
    }
    ASSERT_TRUE(RunHistory::Open(file));
    std::vector<RunRecord> all = RunHistory::All();
    ASSERT_EQ(all.size(), 3u);
    // The marks '110' are read as one repetition per character.
    EXPECT_EQ(all[0].games[0].solved, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(all[0].games[0].levels.empty());
    // Repetition 2 has no level of its own, so the difficulty passed in, 3, is given back.
    EXPECT_EQ(all[0].games[0].LevelOf(2, all[0].difficulty), 3) << "read as the run's difficulty";

    const std::vector<game::GameDay> days = RunHistory::GameDays(0);
    // One entry for each day and game: games 4 and 7 on day 20000 and game 7 on day 20001. A day
    // is the time in seconds divided by 86400, so 1728000000 falls on 20000.
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0].day, 20000);
    EXPECT_EQ(days[0].game, 4);
    // Game 4 was played in two runs that day: marks '110' and '1' add up to 3 solved of 4.
    EXPECT_EQ(days[0].solved, 3);
    EXPECT_EQ(days[0].played, 4);
    // Points are the share of time left plus 0.5 per solved repetition: (2.5 - 1) + (1 - 0.5).
    EXPECT_FLOAT_EQ(days[0].timeLeft, 2.0f);
    EXPECT_EQ(days[2].day, 20001);
    EXPECT_EQ(days[2].played, 2);
    EXPECT_FLOAT_EQ(days[2].timeLeft, 0.0f);
    // The argument is the first day to include, so day 20000 drops out.
    EXPECT_EQ(RunHistory::GameDays(20001).size(), 1u);

    RunRecord next = Run("practice", 2, 0, 1);
    // One minute into day 20001, the day of the old survival run, and with the same game 7. The
    // new repetitions must therefore join that day's entry though the mode differs.
    next.playedAt = 20001LL * 86400 + 60;
    next.games[0].game = 7;
    next.games[0].levels = {2, 3};
    ASSERT_TRUE(RunHistory::Append(next));
    RunHistory::Close();
    ASSERT_TRUE(RunHistory::Open(file));  // counted once, not again at every opening
    EXPECT_EQ(RunHistory::Find(next.id).games[0].levels, (std::vector<int>{2, 3}));
    const std::vector<game::GameDay> after = RunHistory::GameDays(20001);
    ASSERT_EQ(after.size(), 1u);
    // Two repetitions from the old run and two from the new one. Counting the old runs again at
    // the second opening would make this larger. Both new ones were solved and neither old one
    // was, hence 2 solved.
    EXPECT_EQ(after[0].played, 4);
    EXPECT_EQ(after[0].solved, 2);
    EXPECT_EQ(RunHistory::LastPlayedDays(), (std::vector<std::pair<int, int64_t>>{{4, 20000}, {7, 20001}}));
    // The last argument is the id of a run to leave out, here the one that scored 70.
    EXPECT_EQ(RunHistory::CountHigher("iq", 3, 70, 2), 1) << "the 90, not the run itself";
    // Id 0 leaves out no run, yet the stored 90 is not counted: only strictly higher scores are.
    EXPECT_EQ(RunHistory::CountHigher("iq", 3, 90, 0), 0);
}

}  // namespace
