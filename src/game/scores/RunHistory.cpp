/*
 * Stores finished runs in a SQLite database and answers the questions the menus and charts ask
 * about them. One static History holds the connection, its path and the last run; queries reach
 * the connection through Handle, which supplies an in-memory database when no file is open. Open
 * checks the file, and a damaged one goes through Recover and Salvage, which start a new file and
 * copy the readable runs into it. Insert writes a run, its games and the two running tallies, and
 * relies on its caller for the transaction that keeps them in step.
 */
#include "game/scores/RunHistory.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"
#include "game/core/RunSeed.h"

namespace game {
namespace {

// sqlite3_close_v2 accepts a connection that still has open statements and frees it once the last
// of them is finalized, so the order in which the two kinds of owner are destroyed does not
// matter.
struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// This runs at every open, so each statement must do nothing when its table or index exists. For
// the same reason a column added here does not reach an existing table; Migrate has to add it. The
// id is SQLite's row id, and ordering by it is how the queries put runs in stored order.
// game_count records how many run_games rows belong to a run, which lets Salvage notice missing
// ones.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS runs("
    " id INTEGER PRIMARY KEY, mode TEXT NOT NULL, difficulty INTEGER NOT NULL, score REAL NOT NULL,"
    " seed INTEGER NOT NULL, played_at INTEGER NOT NULL, daily_date TEXT NOT NULL DEFAULT '',"
    " game_count INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS runs_by_mode ON runs(mode, difficulty, id);"
    "CREATE INDEX IF NOT EXISTS runs_by_daily ON runs(daily_date);"
    "CREATE TABLE IF NOT EXISTS run_games("
    " run_id INTEGER NOT NULL, position INTEGER NOT NULL, game INTEGER NOT NULL, marks TEXT NOT NULL,"
    " points REAL NOT NULL, seconds REAL NOT NULL, levels TEXT NOT NULL DEFAULT '', PRIMARY KEY(run_id, position));"
    "CREATE TABLE IF NOT EXISTS game_totals("
    " mode TEXT NOT NULL, difficulty INTEGER NOT NULL, game INTEGER NOT NULL,"
    " solved INTEGER NOT NULL, played INTEGER NOT NULL, PRIMARY KEY(mode, difficulty, game));"
    "CREATE TABLE IF NOT EXISTS game_days("
    " day INTEGER NOT NULL, game INTEGER NOT NULL, solved INTEGER NOT NULL, played INTEGER NOT NULL,"
    " time_left REAL NOT NULL, PRIMARY KEY(day, game));";

// The schema's version in user_version: 1 keeps each repetition's difficulty and game_days.
constexpr int kSchemaVersion = 1;

// game_days counted from the runs there are, for a file from before it existed. A solved
// repetition brought its share of time left plus 0.5: what is above 0.5 a solved one is
// its time left.
constexpr const char* kCountGameDays =
    "DELETE FROM game_days;"
    "INSERT INTO game_days(day, game, solved, played, time_left)"
    " SELECT r.played_at / 86400, g.game, SUM(length(replace(g.marks, '0', ''))), SUM(length(g.marks)),"
    " SUM(max(0, g.points - 0.5 * length(replace(g.marks, '0', ''))))"
    " FROM run_games g JOIN runs r ON r.id = g.run_id GROUP BY 1, 2;";

struct History {
    Db db;
    RunRecord last;
    std::string path;
    bool persistent = false;
};

History& TheHistory() {
    static History h;
    return h;
}

// Runs one or more statements without results and stops at the first that fails. SQLite allocates
// the error text, so it is freed here after logging; the log shows at most the first 60 characters
// of the SQL.
bool Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    engine::Log::Warning(std::string("RunHistory: ") + (error ? error : "error") + " in " + std::string(sql).substr(0, 60));
    sqlite3_free(error);
    return false;
}

// Returns an empty Statement on failure, also for a null connection, so callers need just one
// check after it. The failure is logged here, except for a null connection, which has no message
// to give.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (!db || sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        if (db) engine::Log::Warning(std::string("RunHistory: ") + sqlite3_errmsg(db));
        sqlite3_finalize(st);
        return nullptr;
    }
    return Statement(st);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the string may change or go away before
// the statement is stepped.
void BindText(sqlite3_stmt* st, int i, const std::string& s) { sqlite3_bind_text(st, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT); }

// The text is fetched before its size, because fetching can convert the value and so change its
// byte count. NULL reads as an empty string.
std::string Text(sqlite3_stmt* st, int col) {
    const unsigned char* t = sqlite3_column_text(st, col);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string();
}

// Whether the table has the column (a file of an older schema may lack it).
bool HasColumn(sqlite3* db, const char* table, const char* column) {
    sqlite3_stmt* st = nullptr;
    const std::string sql = std::string("SELECT 1 FROM pragma_table_info('") + table + "') WHERE name = ?";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    // SQLITE_STATIC makes no copy; the name only has to last until the statement is finalized
    // below.
    sqlite3_bind_text(st, 1, column, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    return found;
}

// Brings a file of an older schema up to this one in one transaction; false (the file left
// as it was) when that fails.
bool Migrate(sqlite3* db) {
    // A file just created by kSchema also reports version 0 and takes this path: its levels column
    // is found, there are no runs to count, and the version is set. A version that cannot be read
    // counts as 0 too.
    sqlite3_stmt* st = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        version = sqlite3_column_int(st, 0);
    }
    sqlite3_finalize(st);
    // A file with a higher version than this code knows is accepted and left unchanged.
    if (version >= kSchemaVersion) return true;
    if (!Exec(db, "BEGIN IMMEDIATE")) return false;
    // The steps can be repeated without harm: the column is added only when missing, and
    // kCountGameDays empties its table before counting. SQLite keeps user_version under the
    // transaction as well, so a rollback also takes back the new version.
    const bool ok = (HasColumn(db, "run_games", "levels") ||
                     Exec(db, "ALTER TABLE run_games ADD COLUMN levels TEXT NOT NULL DEFAULT ''")) &&
                    Exec(db, kCountGameDays) &&
                    Exec(db, ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str()) && Exec(db, "COMMIT");
    if (!ok) Exec(db, "ROLLBACK");
    return ok;
}

// Extended result codes keep the primary code in their low 8 bits. SQLITE_CORRUPT_INDEX, for
// example, is 779, and 779 & 0xFF gives 11, SQLITE_CORRUPT. SQLITE_NOTADB is what a file without a
// valid SQLite header reports.
bool IsCorrupt(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The difference between the last two decides what happens to the file: Corrupt sends it to
// Recover, while Failed, such as a file that cannot be opened, leaves it where it is.
enum class Opened { Ready, Corrupt, Failed };

// Opens the file and makes it ready for runs. Corrupt: it is there but damaged (reason
// says how), and is to be moved aside.
Opened OpenDb(const std::string& path, Db& out, std::string& reason) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Owned before rc is looked at, because SQLite usually hands out a connection even when
    // opening fails; it holds the error message and still has to be closed.
    Db db(raw);
    if (rc != SQLITE_OK) {
        engine::Log::Warning("RunHistory: cannot open " + path + ": " + (raw ? sqlite3_errmsg(raw) : "out of memory"));
        return Opened::Failed;
    }
    sqlite3_extended_result_codes(raw, 1);
    // Waits up to two seconds for a lock held by another connection, such as a second game on the
    // same file, before a statement fails as busy.
    sqlite3_busy_timeout(raw, 2000);
    if (path != ":memory:") {
        // Every page read now, so that damage is found here and not in the middle of a
        // later save or of the progress screen.
        sqlite3_stmt* check = nullptr;
        // Damage can show in two ways: as an error code from preparing or stepping the check, or
        // as a row of text other than "ok". Only the first row is read, which is enough for the
        // decision and the log.
        rc = sqlite3_prepare_v2(raw, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(check);
        const std::string verdict = rc == SQLITE_ROW ? Text(check, 0) : std::string();
        sqlite3_finalize(check);
        if (IsCorrupt(rc) || (rc == SQLITE_ROW && verdict != "ok")) {
            reason = rc == SQLITE_ROW ? "quick_check: " + engine::Log::Printable(verdict, 120) : sqlite3_errstr(rc);
            return Opened::Corrupt;
        }
        // WAL with full syncs: a committed run is on disk; a run cut off mid-write is not there.
        if (!Exec(raw, "PRAGMA journal_mode=WAL")) {
            reason = sqlite3_errmsg(raw);
            return IsCorrupt(sqlite3_extended_errcode(raw)) ? Opened::Corrupt : Opened::Failed;
        }
    }
    // The schema comes before Migrate, which expects run_games and game_days to exist. The
    // in-memory database passes through here too, so it has the same tables as a file.
    if (!Exec(raw, "PRAGMA synchronous=FULL") || !Exec(raw, kSchema) || !Migrate(raw)) {
        reason = sqlite3_errmsg(raw);
        return IsCorrupt(sqlite3_extended_errcode(raw)) ? Opened::Corrupt : Opened::Failed;
    }
    // Handed over only on success. On the other paths the connection closes on return, so Recover
    // can rename a file that is no longer held open here.
    out = std::move(db);
    return Opened::Ready;
}

Opened Recover(const std::string& reason, Db& fresh);

// Without an open file, whether before Open, after Close or after a failed Open, the first use
// creates an in-memory database that lasts until the next Open or Close. The result can still be
// null if even that fails.
sqlite3* Handle() {
    History& h = TheHistory();
    std::string ignored;
    if (!h.db) OpenDb(":memory:", h.db, ignored);
    return h.db.get();
}

// Parses a run row of columns id, mode, difficulty, score, seed, played_at, daily_date.
RunRecord ReadRun(sqlite3_stmt* st) {
    RunRecord r;
    r.id = sqlite3_column_int64(st, 0);
    r.mode = Text(st, 1);
    r.difficulty = sqlite3_column_int(st, 2);
    r.score = static_cast<float>(sqlite3_column_double(st, 3));
    // The seed is unsigned but SQLite integers are signed, so the cast carries the same 64 bits
    // both ways: a seed with all bits set is stored as -1 and comes back unchanged.
    r.seed = static_cast<uint64_t>(sqlite3_column_int64(st, 4));
    r.playedAt = sqlite3_column_int64(st, 5);
    r.dailyDate = Text(st, 6);
    return r;
}

// False when the games could not all be read. withLevels: the file has the levels column
// (a damaged file being salvaged may be of the older schema).
bool ReadGames(sqlite3* db, RunRecord& run, bool withLevels = true) {
    // run.id and run.difficulty must be filled in already: the first selects the rows, the second
    // replaces unusable levels. Games are appended to run.games, so those read before an error
    // stay in it.
    Statement st = Prepare(db, withLevels ? "SELECT game, marks, points, seconds, levels FROM run_games WHERE run_id=? ORDER BY position"
                                          : "SELECT game, marks, points, seconds FROM run_games WHERE run_id=? ORDER BY position");
    if (!st) return false;
    sqlite3_bind_int64(st.get(), 1, run.id);
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        PlayedGame g;
        g.game = sqlite3_column_int(st.get(), 0);
        const std::string marks = Text(st.get(), 1);
        // One character a repetition: "101" becomes solved, missed, solved.
        for (char c : marks) g.solved.push_back(c == '1');
        g.points = static_cast<float>(sqlite3_column_double(st.get(), 2));
        g.seconds = static_cast<float>(sqlite3_column_double(st.get(), 3));
        // One digit a repetition; anything else (a file written by hand) reads as the run's.
        const std::string levels = withLevels ? Text(st.get(), 4) : std::string();
        // Levels are taken only when there is one for each mark. For three marks in a run of
        // difficulty 2, "1x3" reads as 1, 2, 3, while the empty default of a migrated row leaves
        // the list empty.
        if (levels.size() == g.solved.size()) {
            for (char c : levels) g.levels.push_back(c >= '1' && c <= '3' ? c - '0' : run.difficulty);
        }
        run.games.push_back(std::move(g));
    }
    // SQLITE_DONE means the rows ran out; any other code means that reading broke off before the
    // end.
    return rc == SQLITE_DONE;
}

}  // namespace

bool RunHistory::Open(const std::string& path) {
    History& h = TheHistory();
    // The old connection is closed and the flag cleared first, so a failure further down leaves no
    // trace of the previous file, and Handle falls back to memory.
    h.db.reset();
    h.persistent = false;
    // Set before OpenDb because Recover takes the path from here, not as an argument.
    h.path = path;
    // SQLite accepts a file of 0 bytes as a new, empty database, so this loss would otherwise pass
    // without a word in the log.
    if (engine::IsEmptyStoreFile(path)) {
        engine::Log::Warning("RunHistory: " + path + " is an empty file (0 bytes): the runs it held are gone; "
                             "starting a fresh history");
    }
    std::string reason;
    Db db;
    Opened opened = OpenDb(path, db, reason);
    if (opened == Opened::Corrupt) opened = Recover(reason, db);
    if (opened != Opened::Ready) {
        engine::Log::Warning("RunHistory: the history of this session stays in memory");
        return false;
    }
    h.db = std::move(db);
    h.persistent = true;
    return true;
}

// The last run stays available after this. Any later query or append works on a new in-memory
// database, not on the closed file.
void RunHistory::Close() {
    History& h = TheHistory();
    h.db.reset();
    h.persistent = false;
}

bool RunHistory::IsPersistent() { return TheHistory().persistent; }

namespace {

// Inserts one run inside the caller's transaction; false when a write failed. keepId: the
// run keeps the id it has (a run copied from a damaged file), else it gets a new one.
bool Insert(sqlite3* db, RunRecord& run, bool keepId = false) {
    // All four statements are prepared before the first write, so a table that does not fit the
    // SQL is found before anything is changed.
    Statement insertRun = Prepare(db,
                                  "INSERT INTO runs(mode, difficulty, score, seed, played_at, daily_date, game_count, id)"
                                  " VALUES(?,?,?,?,?,?,?,?)");
    Statement insertGame =
        Prepare(db, "INSERT INTO run_games(run_id, position, game, marks, points, seconds, levels) VALUES(?,?,?,?,?,?,?)");
    Statement addDay = Prepare(db,
                               "INSERT INTO game_days(day, game, solved, played, time_left) VALUES(?,?,?,?,?)"
                               " ON CONFLICT(day, game) DO UPDATE SET solved = solved + excluded.solved,"
                               " played = played + excluded.played, time_left = time_left + excluded.time_left");
    Statement addTotal = Prepare(db,
                                 "INSERT INTO game_totals(mode, difficulty, game, solved, played) VALUES(?,?,?,?,?)"
                                 " ON CONFLICT(mode, difficulty, game) DO UPDATE SET"
                                 " solved = solved + excluded.solved, played = played + excluded.played");
    if (!insertRun || !insertGame || !addTotal || !addDay) return false;
    BindText(insertRun.get(), 1, run.mode);
    sqlite3_bind_int(insertRun.get(), 2, run.difficulty);
    sqlite3_bind_double(insertRun.get(), 3, run.score);
    sqlite3_bind_int64(insertRun.get(), 4, static_cast<sqlite3_int64>(run.seed));
    sqlite3_bind_int64(insertRun.get(), 5, run.playedAt);
    BindText(insertRun.get(), 6, run.dailyDate);
    sqlite3_bind_int(insertRun.get(), 7, static_cast<int>(run.games.size()));
    // Left unbound, the parameter is NULL, and SQLite then assigns a new id to an INTEGER PRIMARY
    // KEY column.
    if (keepId) sqlite3_bind_int64(insertRun.get(), 8, run.id);
    if (sqlite3_step(insertRun.get()) != SQLITE_DONE) return false;
    // Read before the loop, because the inserts into run_games change the connection's last row
    // id.
    const int64_t id = sqlite3_last_insert_rowid(db);
    for (size_t i = 0; i < run.games.size(); ++i) {
        const PlayedGame& g = run.games[i];
        std::string marks, levels;
        for (bool solved : g.solved) marks += solved ? '1' : '0';
        // Clamping to 1..3 keeps each level a single digit, so the text is as long as the marks,
        // which is the condition ReadGames sets for using it.
        for (size_t r = 0; r < g.solved.size(); ++r) levels += static_cast<char>('0' + std::clamp(g.LevelOf(r, run.difficulty), 1, 3));
        // A statement that has been stepped must be reset before it can take new values. Every
        // parameter is bound again in each round, so nothing carries over from the game before.
        sqlite3_reset(insertGame.get());
        sqlite3_bind_int64(insertGame.get(), 1, id);
        sqlite3_bind_int(insertGame.get(), 2, static_cast<int>(i));
        sqlite3_bind_int(insertGame.get(), 3, g.game);
        BindText(insertGame.get(), 4, marks);
        sqlite3_bind_double(insertGame.get(), 5, g.points);
        sqlite3_bind_double(insertGame.get(), 6, g.seconds);
        BindText(insertGame.get(), 7, levels);
        if (sqlite3_step(insertGame.get()) != SQLITE_DONE) return false;
        sqlite3_reset(addDay.get());
        // Whole days since 1970, by the same division as in kCountGameDays; the two must agree, or
        // migrated and newly added runs would be counted under different days.
        sqlite3_bind_int64(addDay.get(), 1, run.playedAt / 86400);
        sqlite3_bind_int(addDay.get(), 2, g.game);
        sqlite3_bind_int(addDay.get(), 3, g.SolvedCount());
        sqlite3_bind_int(addDay.get(), 4, static_cast<int>(g.solved.size()));
        // Has to follow the same rule as kCountGameDays. With 2.2 points and 3 solved, 2.2 - 1.5
        // leaves 0.7 of time; a result below zero counts as 0.
        sqlite3_bind_double(addDay.get(), 5, std::max(0.0f, g.points - 0.5f * static_cast<float>(g.SolvedCount())));
        if (sqlite3_step(addDay.get()) != SQLITE_DONE) return false;
        // Unlike game_days, these totals are kept apart by mode and difficulty. A game that
        // appears twice in one run adds to the same row through the ON CONFLICT part.
        sqlite3_reset(addTotal.get());
        BindText(addTotal.get(), 1, run.mode);
        sqlite3_bind_int(addTotal.get(), 2, run.difficulty);
        sqlite3_bind_int(addTotal.get(), 3, g.game);
        sqlite3_bind_int(addTotal.get(), 4, g.SolvedCount());
        sqlite3_bind_int(addTotal.get(), 5, static_cast<int>(g.solved.size()));
        if (sqlite3_step(addTotal.get()) != SQLITE_DONE) return false;
    }
    // The caller's record gets its id only after every row is written, but still before the
    // commit, so AppendAll has to clear it again when it rolls back.
    run.id = id;
    return true;
}

// Copies into dest, in one transaction, every run of the file at source that can still be
// read whole (the run and all its games), in id order, until the first row that cannot be
// read. Returns how many; complete says whether that was all of them.
int Salvage(const std::string& source, sqlite3* dest, bool& complete) {
    complete = false;
    sqlite3* raw = nullptr;
    // Opened for writing so that SQLite can apply a journal that was moved along with the file,
    // but without the create flag, so a missing file is an error and not an empty database.
    if (sqlite3_open_v2(source.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(raw);
        return 0;
    }
    Db db(raw);
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(raw,
                           "SELECT id, mode, difficulty, score, seed, played_at, daily_date, game_count FROM runs ORDER BY id",
                           -1, &rows, nullptr) != SQLITE_OK) {
        sqlite3_finalize(rows);
        return 0;
    }
    Statement scan(rows);
    const bool withLevels = HasColumn(raw, "run_games", "levels");
    std::vector<RunRecord> runs;
    bool skipped = false;
    int rc;
    int64_t lastId = INT64_MIN;
    // All readable runs are gathered in memory before the first is written, so the transaction on
    // dest does not stay open during the scan.
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        RunRecord run = ReadRun(rows);
        // In id order every id is new: one that is not means the damage makes the scan go
        // round in circles, and nothing after it is to be trusted.
        if (run.id <= lastId) break;
        lastId = run.id;
        const int gameCount = sqlite3_column_int(rows, 7);
        // Reading without an error is not enough: damage can make rows vanish silently, so the
        // number of games must also match game_count. A run that fails either test is left out and
        // the scan goes on with the next one.
        if (ReadGames(raw, run, withLevels) && static_cast<int>(run.games.size()) == gameCount) {
            runs.push_back(std::move(run));
        } else {
            skipped = true;
        }
    }
    // Leaving the loop through the break keeps rc at SQLITE_ROW, so that case counts as incomplete
    // as well as a read error or a skipped run.
    complete = rc == SQLITE_DONE && !skipped;
    if (runs.empty() || !Exec(dest, "BEGIN IMMEDIATE")) return 0;
    for (RunRecord& run : runs) {
        // Keeping the ids preserves the order of the runs, and they cannot collide because the
        // scan accepted only rising ones. The day and game tallies are not copied from the damaged
        // file; Insert builds them anew from the runs.
        if (!Insert(dest, run, true)) {
            Exec(dest, "ROLLBACK");
            complete = false;
            return 0;
        }
    }
    if (!Exec(dest, "COMMIT")) {
        Exec(dest, "ROLLBACK");
        complete = false;
        return 0;
    }
    return static_cast<int>(runs.size());
}

// The file at the history's path is damaged: it is moved aside (with its journal), a
// fresh one is started in its place and the runs that can still be read are copied into
// it. The damaged file stays beside it for whoever wants to look.
Opened Recover(const std::string& reason, Db& fresh) {
    namespace fs = std::filesystem;
    const std::string path = TheHistory().path;
    const std::string aside = engine::CorruptFileName(path);
    std::error_code ec;
    // Without this move nothing else may happen, since the fresh file needs the same path. When it
    // fails, the damaged file stays in place and the session runs from memory.
    fs::rename(path, aside, ec);
    if (ec) {
        engine::Log::Warning("RunHistory: " + path + " is damaged (" + reason + ") and could not be moved aside (" +
                             ec.message() + ")");
        return Opened::Failed;
    }
    // The journals take the new name as well, because SQLite finds them by the database's file
    // name: Salvage then still sees runs that were committed only to the WAL.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (!fs::exists(path + suffix, ec)) continue;
        fs::rename(path + suffix, aside + suffix, ec);
        if (ec) fs::remove(path + suffix, ec);  // never replayed into the fresh file
    }
    std::string why;
    if (OpenDb(path, fresh, why) != Opened::Ready) {
        engine::Log::Warning("RunHistory: " + path + " is damaged (" + reason + "); moved it aside to " + aside +
                             ", but a fresh one cannot be started (" + why + ")");
        return Opened::Failed;
    }
    bool complete = false;
    // However few runs are copied, even none, the fresh file is ready for use; the count and the
    // complete flag only shape the log line.
    const int copied = Salvage(aside, fresh.get(), complete);
    engine::Log::Warning("RunHistory: " + path + " is damaged (" + reason + "); moved it aside to " + aside +
                         " and started a fresh one with the " + std::to_string(copied) + " runs that could still be read" +
                         (complete ? "" : "; the rest could not be"));
    return Opened::Ready;
}

}  // namespace

bool RunHistory::Append(RunRecord& run) {
    std::vector<RunRecord*> one{&run};
    return AppendAll(one);
}

// All the runs are stored or none. BEGIN IMMEDIATE takes the write lock at the start, so a wait
// for another writer happens here and not halfway through the inserts.
bool RunHistory::AppendAll(const std::vector<RunRecord*>& runs) {
    sqlite3* db = Handle();
    if (!db || !Exec(db, "BEGIN IMMEDIATE")) return false;
    bool ok = true;
    for (RunRecord* run : runs) {
        if (!(ok = Insert(db, *run))) break;
    }
    if (ok && Exec(db, "COMMIT")) return true;
    // The message is fetched before ROLLBACK, since that call sets the connection's error state
    // anew.
    engine::Log::Warning(std::string("RunHistory: the run was not stored: ") + sqlite3_errmsg(db));
    Exec(db, "ROLLBACK");
    // Runs inserted before the failure already carry ids whose rows the rollback has removed; 0
    // marks them as not stored.
    for (RunRecord* run : runs) run->id = 0;
    return false;
}

std::vector<RunRecord> RunHistory::All() {
    std::vector<RunRecord> runs;
    sqlite3* db = Handle();
    Statement st = Prepare(db, "SELECT id, mode, difficulty, score, seed, played_at, daily_date FROM runs ORDER BY id");
    if (!st) return runs;
    while (sqlite3_step(st.get()) == SQLITE_ROW) runs.push_back(ReadRun(st.get()));
    // The games are read with one further query per run after the run scan has ended. A run whose
    // games cannot all be read stays in the list with those that could.
    for (RunRecord& r : runs) ReadGames(db, r);
    return runs;
}

// An id that is not found gives a default RunRecord.
RunRecord RunHistory::Find(int64_t id) {
    sqlite3* db = Handle();
    Statement st = Prepare(db, "SELECT id, mode, difficulty, score, seed, played_at, daily_date FROM runs WHERE id=?");
    if (!st) return {};
    sqlite3_bind_int64(st.get(), 1, id);
    if (sqlite3_step(st.get()) != SQLITE_ROW) return {};
    RunRecord r = ReadRun(st.get());
    ReadGames(db, r);
    return r;
}

std::vector<float> RunHistory::RecentScores(const std::string& mode, int difficulty, int limit) {
    std::vector<float> scores;
    Statement st = Prepare(Handle(), "SELECT score FROM runs WHERE mode=? AND difficulty=? ORDER BY id DESC LIMIT ?");
    if (!st) return scores;
    BindText(st.get(), 1, mode);
    sqlite3_bind_int(st.get(), 2, difficulty);
    sqlite3_bind_int(st.get(), 3, limit);
    while (sqlite3_step(st.get()) == SQLITE_ROW) scores.push_back(static_cast<float>(sqlite3_column_double(st.get(), 0)));
    // The query takes the newest runs first so that LIMIT keeps the right ones, and the copy turns
    // them round: of runs 1 to 5 with a limit of 3 it reads 5, 4, 3 and returns 3, 4, 5.
    return {scores.rbegin(), scores.rend()};
}

std::vector<int64_t> RunHistory::RecentPlayTimes(const std::string& mode, int difficulty, int limit) {
    std::vector<int64_t> times;
    // The filter, order and limit must stay the same as in RecentScores, because ProgressStats
    // pairs the two lists by index.
    Statement st = Prepare(Handle(), "SELECT played_at FROM runs WHERE mode=? AND difficulty=? ORDER BY id DESC LIMIT ?");
    if (!st) return times;
    BindText(st.get(), 1, mode);
    sqlite3_bind_int(st.get(), 2, difficulty);
    sqlite3_bind_int(st.get(), 3, limit);
    while (sqlite3_step(st.get()) == SQLITE_ROW) times.push_back(sqlite3_column_int64(st.get(), 0));
    return {times.rbegin(), times.rend()};
}

float RunHistory::BestScore(const std::string& mode, int difficulty) {
    Statement st = Prepare(Handle(), "SELECT MAX(score) FROM runs WHERE mode=? AND difficulty=?");
    if (!st) return 0;
    BindText(st.get(), 1, mode);
    sqlite3_bind_int(st.get(), 2, difficulty);
    // MAX over no rows still yields one row, holding NULL, which reads as 0. A result of 0
    // therefore does not tell an empty history from a best score of 0; RunCount does.
    return sqlite3_step(st.get()) == SQLITE_ROW ? static_cast<float>(sqlite3_column_double(st.get(), 0)) : 0.0f;
}

int RunHistory::RunCount(const std::string& mode, int difficulty) {
    Statement st = Prepare(Handle(), "SELECT COUNT(*) FROM runs WHERE mode=? AND difficulty=?");
    if (!st) return 0;
    BindText(st.get(), 1, mode);
    sqlite3_bind_int(st.get(), 2, difficulty);
    return sqlite3_step(st.get()) == SQLITE_ROW ? sqlite3_column_int(st.get(), 0) : 0;
}

std::vector<GameTotal> RunHistory::Totals(const std::string& mode, int difficulty) {
    std::vector<GameTotal> totals;
    // Read from the running tallies, so the cost does not grow with the number of runs.
    Statement st = Prepare(Handle(), "SELECT game, solved, played FROM game_totals WHERE mode=? AND difficulty=? ORDER BY game");
    if (!st) return totals;
    BindText(st.get(), 1, mode);
    sqlite3_bind_int(st.get(), 2, difficulty);
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        totals.push_back({sqlite3_column_int(st.get(), 0), sqlite3_column_int(st.get(), 1), sqlite3_column_int(st.get(), 2)});
    }
    return totals;
}

int RunHistory::CountHigher(const std::string& mode, int difficulty, float score, int64_t leaveOut) {
    // Only strictly higher scores count, so runs with an equal score share a place: with 90, 80
    // and 80 stored, 80 gives 1. leaveOut is the id of a run to ignore.
    Statement st = Prepare(Handle(), "SELECT COUNT(*) FROM runs WHERE mode=? AND difficulty=? AND score>? AND id!=?");
    if (!st) return 0;
    BindText(st.get(), 1, mode);
    sqlite3_bind_int(st.get(), 2, difficulty);
    sqlite3_bind_double(st.get(), 3, score);
    sqlite3_bind_int64(st.get(), 4, leaveOut);
    return sqlite3_step(st.get()) == SQLITE_ROW ? sqlite3_column_int(st.get(), 0) : 0;
}

std::vector<GameDay> RunHistory::GameDays(int64_t fromDay) {
    std::vector<GameDay> days;
    // fromDay itself is included. The rows combine all modes and difficulties, one per day and
    // game.
    Statement st = Prepare(Handle(), "SELECT day, game, solved, played, time_left FROM game_days WHERE day>=? ORDER BY day, game");
    if (!st) return days;
    sqlite3_bind_int64(st.get(), 1, fromDay);
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        days.push_back({sqlite3_column_int64(st.get(), 0), sqlite3_column_int(st.get(), 1), sqlite3_column_int(st.get(), 2),
                        sqlite3_column_int(st.get(), 3), static_cast<float>(sqlite3_column_double(st.get(), 4))});
    }
    return days;
}

std::vector<std::pair<int, int64_t>> RunHistory::LastPlayedDays() {
    std::vector<std::pair<int, int64_t>> last;
    // A game recorded without any repetition does not count as played, and a game never played has
    // no entry at all; PracticeAdvice takes a missing entry as never.
    Statement st = Prepare(Handle(), "SELECT game, MAX(day) FROM game_days WHERE played > 0 GROUP BY game ORDER BY game");
    if (!st) return last;
    while (sqlite3_step(st.get()) == SQLITE_ROW) last.emplace_back(sqlite3_column_int(st.get(), 0), sqlite3_column_int64(st.get(), 1));
    return last;
}

std::vector<std::string> RunHistory::DailyDates() {
    std::vector<std::string> dates;
    // Sorting the text puts the newest date first because the year, month and day stand in that
    // order with fixed widths. Plain tests have an empty date and are left out.
    Statement st = Prepare(Handle(), "SELECT DISTINCT daily_date FROM runs WHERE daily_date != '' ORDER BY daily_date DESC");
    if (!st) return dates;
    while (sqlite3_step(st.get()) == SQLITE_ROW) dates.push_back(Text(st.get(), 0));
    return dates;
}

bool RunHistory::HasDaily(const std::string& date) {
    // An empty date would match every plain run, so the caller has to rule it out first, as
    // RecordFinishedRun does.
    Statement st = Prepare(Handle(), "SELECT 1 FROM runs WHERE daily_date=? LIMIT 1");
    if (!st) return false;
    BindText(st.get(), 1, date);
    return sqlite3_step(st.get()) == SQLITE_ROW;
}

const RunRecord& RunHistory::RecordFinishedRun(const std::string& mode, int difficulty, float score) {
    RunRecord run;
    run.mode = mode;
    run.difficulty = difficulty;
    run.score = score;
    run.seed = RunSeed::Current();
    run.dailyDate = RunSeed::DailyDate();
    // One result a day: a second daily test of the same date (another window, a replay)
    // is kept as a plain test.
    if (!run.dailyDate.empty() && HasDaily(run.dailyDate)) run.dailyDate.clear();
    run.playedAt = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    run.games = RunTally::Games();
    // Comes before the move because it writes the new id into run. Its result is not used: a run
    // that could not be stored still becomes the last run, so the screens after a game have
    // something to show.
    Append(run);
    TheHistory().last = std::move(run);
    // The reference points into the shared state, and the next finished run or a successful
    // DeleteAll overwrites what it refers to.
    return TheHistory().last;
}

const RunRecord& RunHistory::LastRun() { return TheHistory().last; }

bool RunHistory::DeleteAll() {
    sqlite3* db = Handle();
    if (!db) return false;
    if (!Exec(db, "BEGIN IMMEDIATE")) return false;
    // The tallies go in the same transaction as the runs they were counted from, so they cannot
    // outlive them. The last run is cleared only after the commit; on a failure both it and the
    // stored history stay.
    if (Exec(db, "DELETE FROM run_games; DELETE FROM game_totals; DELETE FROM game_days; DELETE FROM runs;") &&
        Exec(db, "COMMIT")) {
        TheHistory().last = RunRecord{};
        return true;
    }
    Exec(db, "ROLLBACK");
    return false;
}

}  // namespace game
