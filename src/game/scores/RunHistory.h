#pragma once
// Every finished IQ test, survival run and practice game, kept in its own SQLite file in
// the data folder whether or not it entered a top ten: what the progress screen, the test
// review, the daily streak and the skill profile read. One transaction per run in WAL mode with full syncs, so a
// crash or a kill during a write loses at most the run being written, never one before.
//
// Tables: runs (one row a run), run_games (one row per game played, in play order, with
// its marks "1" solved / "0" not per repetition and the difficulty of each, "223"),
// game_totals (solved and played repetitions per mode, difficulty and game) and game_days
// (solved and played repetitions and the time left on the solved ones per UTC day and
// game, over every mode), both kept up to date in the same transaction so the progress
// screen and the skill profile read them without walking the whole history.
//
// A file from before the difficulty per repetition (user_version 0) is brought up to date
// when opened: its runs stay, their repetitions read as played at the run's difficulty,
// and game_days is counted from them.
//
// Until Open() (and after Close()) the history lives in memory, as the preference store
// does. A damaged file (every page is read at Open) is moved aside to
// "<name>.corrupt-<time>" and a fresh one started with every run that could still be read
// from it. A file that cannot be opened at all is logged and the history stays in memory:
// the game goes on.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/RunTally.h"

namespace game {

struct RunRecord {
    int64_t id = 0;             // given by Append
    std::string mode;           // "iq", "survival" or "practice"
    int difficulty = 2;
    float score = 0;            // as the results screen shows it (already times 8)
    uint64_t seed = 0;
    int64_t playedAt = 0;       // seconds since 1970, UTC
    std::string dailyDate;      // "2026-12-24" for a daily test, else ""
    std::vector<PlayedGame> games;
};

struct GameTotal {
    int game = -1;
    int solved = 0;
    int played = 0;
};

// One game's repetitions on one UTC day, in every mode.
struct GameDay {
    int64_t day = 0;         // days since 1970-01-01
    int game = -1;
    int solved = 0;
    int played = 0;
    float timeLeft = 0;      // the shares of its time left (0 to 1) summed over the solved ones
};

class RunHistory {
public:
    static constexpr const char* kFileName = "history.sqlite";

    static bool Open(const std::string& path);
    static void Close();
    static bool IsPersistent();

    // Stores the run and its games in one transaction; sets run.id. False (with a log
    // line) when it could not be written.
    static bool Append(RunRecord& run);
    // Several runs in one transaction (an import, a benchmark's history): all or none.
    static bool AppendAll(const std::vector<RunRecord*>& runs);

    // Every run, oldest first, with its games.
    static std::vector<RunRecord> All();
    // The run with that id (id 0 when there is none).
    static RunRecord Find(int64_t id);
    // The last `limit` scores of a mode and difficulty, oldest first.
    static std::vector<float> RecentScores(const std::string& mode, int difficulty, int limit);
    // The same runs' times (seconds since 1970, UTC), in the same order.
    static std::vector<int64_t> RecentPlayTimes(const std::string& mode, int difficulty, int limit);
    static float BestScore(const std::string& mode, int difficulty);  // 0 when none
    static int RunCount(const std::string& mode, int difficulty);
    // Per game played at that mode and difficulty, by game index.
    static std::vector<GameTotal> Totals(const std::string& mode, int difficulty);
    // How many runs of that mode and difficulty scored higher than score, leaving out the
    // run with id leaveOut (the run being ranked).
    static int CountHigher(const std::string& mode, int difficulty, float score, int64_t leaveOut);
    // Every game's days from fromDay on, by day then game.
    static std::vector<GameDay> GameDays(int64_t fromDay);
    // The last day each game was played on, by game index; games never played are absent.
    static std::vector<std::pair<int, int64_t>> LastPlayedDays();
    // The dates of the daily tests played, without repeats, newest first.
    static std::vector<std::string> DailyDates();
    static bool HasDaily(const std::string& date);

    // The run that just ended, from the run's tally and seed, stamped now; appended and
    // kept as LastRun() for its results screen (which shows it also when the write failed).
    static const RunRecord& RecordFinishedRun(const std::string& mode, int difficulty, float score);
    static const RunRecord& LastRun();

    // Removes every run (the file stays, empty).
    static bool DeleteAll();
};

}  // namespace game
