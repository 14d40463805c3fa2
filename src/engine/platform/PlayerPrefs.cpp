// Sections: the store (values, SQLite handles, the one cache) -> checking a file ->
// opening (moving a damaged file aside, loading the rows, falling back to read-only) ->
// writing -> transactions -> opening and closing -> values by key.
#include "engine/platform/PlayerPrefs.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/SqliteUri.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// --- The store --------------------------------------------------------------------------

// The variant index is also the stored type code: 0 int, 1 float, 2 string.
using Value = std::variant<int, float, std::string>;
// Indexed by Value::index(), so the order has to match the alternatives above: a Value holding
// 2.5f has index 1 and reads "float".
constexpr const char* kTypeNames[] = {"int", "float", "string"};

// A row fills one of the three value columns, chosen by type, and leaves the others NULL. Inspect
// checks these column names, so a change here has to be made there too; a table that already
// exists is not altered by this statement.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, fvalue REAL, svalue TEXT)";

struct CloseDb {
    // close_v2 accepts null, and with statements still alive it puts off the real close instead of
    // refusing it.
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Gives null on an SQL error and leaves the message on db, where the caller can read it with
// sqlite3_errmsg.
Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return nullptr;
    }
    return Statement(st);
}

struct Store {
    std::mutex mutex;
    std::map<std::string, Value, std::less<>> cache;
    std::string path;
    Db db;
    Statement upsert, remove, removeAll;
    bool readOnly = false;      // the values came from a file that takes no new ones
    bool writeFailing = false;  // logs the first failed write, not every one after it
    int transactionDepth = 0;
    bool inTransaction = false;      // a BEGIN is open on db
    bool transactionFailed = false;  // a write inside it failed: it is rolled back whole
    // Another game on the same data folder commits to the file too. Its commits change
    // the file's data_version; a Transaction that sees a new one reads the file again, so
    // that a read-modify-write inside it starts from what is really stored.
    sqlite3_int64 dataVersion = -1;
    bool hasUnsaved = false;  // a write stayed in memory: the cache is not the file's to replace

    void CloseDb() {
        // Statements first: a connection closes only once they are gone.
        upsert.reset();
        remove.reset();
        removeAll.reset();
        db.reset();
        writeFailing = false;
        inTransaction = transactionFailed = false;
        dataVersion = -1;
        hasUnsaved = false;
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string Printable(std::string_view s) { return Log::Printable(s, 120); }

// Lets Put skip writes that would change nothing. A different type counts as a change, so the int
// 1 and the float 1 are not the same.
bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        // Bitwise, so NaN equals itself and -0 is not 0: both are what was stored.
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

// --- Checking a file --------------------------------------------------------------------

enum class Health { Usable, Corrupt, Unavailable };

Health Classify(int rc) {
    // The low byte of an extended result code is its primary code: 267 (SQLITE_CORRUPT_VTAB) &
    // 0xFF is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xFF;
    return (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) ? Health::Corrupt : Health::Unavailable;
}

// Checks that db is a readable SQLite file whose prefs table (if any) has our layout.
Health Inspect(sqlite3* db, std::string& reason) {
    int rc = SQLITE_DONE;
    // quick_check answers a sound file with the single row "ok" and a damaged one with its
    // problems, so the first row settles it.
    if (Statement check = Prepare(db, "PRAGMA quick_check")) {
        rc = sqlite3_step(check.get());
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
            const std::string result = text ? text : "";
            if (result != "ok") {
                reason = "quick_check: " + Printable(result);
                return Health::Corrupt;
            }
            // The answer was good, so SQLITE_ROW is replaced here; otherwise the test below would
            // take it for an error.
            rc = SQLITE_DONE;
        }
    } else {
        rc = sqlite3_errcode(db);
    }
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return Classify(rc);
    }

    // A missing table gives no rows, which tells a new file from a wrong layout. pk is the
    // column's place in the primary key counted from 1, or 0 when it is not part of it.
    Statement info = Prepare(db, "SELECT name, pk FROM pragma_table_info('prefs')");
    if (!info) {
        reason = sqlite3_errmsg(db);
        return Classify(sqlite3_errcode(db));
    }
    std::map<std::string, int> columns;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0));
        columns[name ? name : ""] = sqlite3_column_int(info.get(), 1);
    }
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        return Classify(rc);
    }
    if (columns.empty()) return Health::Usable;  // a new file: the table is made next
    // Extra columns are accepted. key has to be in the primary key because INSERT OR REPLACE needs
    // a conflict on it to overwrite a row instead of adding a second one.
    const bool layoutOk = columns.count("key") && columns["key"] == 1 && columns.count("type") &&
                          columns.count("ivalue") && columns.count("fvalue") && columns.count("svalue");
    if (!layoutOk) {
        reason = "the prefs table has an unexpected layout";
        return Health::Corrupt;
    }
    return Health::Usable;
}

// --- Opening ----------------------------------------------------------------------------

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the file (and any journal beside it, which belongs to it and must not be
// replayed into the fresh store) to "<path>.corrupt-<timestamp>". "" when it cannot.
std::string MoveAside(const std::string& path) {
    const std::string base = path + ".corrupt-" + Timestamp();
    std::string aside = base;
    std::error_code ec;
    // A name already taken gets "-2", then "-3", because a rename could otherwise replace the file
    // kept earlier.
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) return {};
    // The suffix goes after the new name, so SQLite can still pair the side files with the moved
    // store.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string side = path + suffix;
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, aside + suffix, ec);
        // Deleting is the second choice. It overwrites ec, so the warning below appears only when
        // neither the rename nor the removal worked.
        if (ec) fs::remove(side, ec);
        if (ec) Log::Warning("PlayerPrefs: could not move " + side + " aside (" + ec.message() + ")");
    }
    return aside;
}

bool Exec(sqlite3* db, const char* sql, std::string* result = nullptr) {
    Statement st = Prepare(db, sql);
    if (!st) return false;
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        if (result) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
            *result = text ? text : "";
        }
    }
    return rc == SQLITE_DONE;
}

sqlite3_int64 DataVersion(sqlite3* db) {
    Statement st = Prepare(db, "PRAGMA data_version");
    return st && sqlite3_step(st.get()) == SQLITE_ROW ? sqlite3_column_int64(st.get(), 0) : -1;
}

// The length comes from SQLite, so text with zero bytes inside survives. sqlite3_column_bytes has
// to follow sqlite3_column_text, which may convert the value and change its length.
std::string Text(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

// Reads every row into the cache. Rows we cannot make sense of are skipped, not fatal.
bool LoadRows(Store& s, sqlite3* db) {
    Statement rows = Prepare(db, "SELECT key, type, ivalue, fvalue, svalue FROM prefs");
    // A file without the table (made by an older start that stopped early) holds nothing.
    if (!rows) return std::string_view(sqlite3_errmsg(db)).rfind("no such table", 0) == 0;
    sqlite3_stmt* st = rows.get();
    int skipped = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // SQLite allows NULL in a TEXT primary key unless NOT NULL is declared, and Inspect does
        // not check for that.
        if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
            ++skipped;
            continue;
        }
        std::string key = Text(st, 0);
        const int type = sqlite3_column_int(st, 1);
        // Columns 2, 3 and 4 hold int, float and string, so type 1 looks at column 3. An unknown
        // type looks at column 2 just to stay in range and then ends in the skipped branch. The
        // column type is asked for before the value is read, since a conversion can change it.
        const int valueType = sqlite3_column_type(st, 2 + (type >= 0 && type <= 2 ? type : 0));
        if (type == 0 && valueType == SQLITE_INTEGER) {
            // Read as 64 bits so the range can be tested: 3000000000 would come out of
            // sqlite3_column_int as a negative number, and here the row is skipped instead.
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                ++skipped;
                continue;
            }
            s.cache.insert_or_assign(std::move(key), Value(static_cast<int>(v)));
        } else if (type == 1 && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
            // Put widened the float to a double, so narrowing it again gives back the same number.
            s.cache.insert_or_assign(std::move(key), Value(static_cast<float>(sqlite3_column_double(st, 3))));
        } else if (type == 1 && valueType == SQLITE_NULL) {
            // SQLite stores a NaN as NULL (and -0 as 0, which is harmless).
            s.cache.insert_or_assign(std::move(key), Value(std::numeric_limits<float>::quiet_NaN()));
        } else if (type == 2 && valueType != SQLITE_NULL) {
            s.cache.insert_or_assign(std::move(key), Value(Text(st, 4)));
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        Log::Warning("PlayerPrefs: ignored " + std::to_string(skipped) + " malformed entries in " + s.path);
    }
    // False means stepping stopped on an error with part of the rows in the cache; the callers
    // clear it then.
    return rc == SQLITE_DONE;
}

// Reads a store that cannot be written. A read-only connection first, which also sees
// the newest commits in a journal beside the file; when even that needs to write (a WAL
// store whose side files cannot be made), the file as it is on disk. reason gets why the
// file could not be read at all.
bool LoadReadOnly(Store& s, std::string& reason) {
    // immutable=1 tells SQLite that the file cannot change, so it takes no locks and ignores a
    // journal. That can work where the first try fails, but may show older values, which is why it
    // comes second.
    for (const bool immutable : {false, true}) {
        sqlite3* raw = nullptr;
        const std::string name = immutable ? SqliteFileUri(s.path, "immutable=1") : s.path;
        const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        // Owned before rc is looked at, because a failed open usually still returns a handle that
        // has to be closed.
        Db db(raw);
        if (rc != SQLITE_OK) {
            reason = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
            continue;
        }
        sqlite3_extended_result_codes(raw, 1);
        if (Inspect(raw, reason) != Health::Usable) continue;
        s.cache.clear();
        if (LoadRows(s, raw)) return true;
        reason = sqlite3_errmsg(raw);
        s.cache.clear();
    }
    return false;
}

// The store could be read but not written: show what it holds, keep new values in memory.
bool FallBackToReadOnly(Store& s, const std::string& why) {
    std::error_code ec;
    if (!fs::exists(s.path, ec)) {
        Log::Warning("PlayerPrefs: cannot create " + s.path + " (" + why +
                     "); preferences are kept in memory for this session");
        return false;
    }
    std::string reason;
    if (!LoadReadOnly(s, reason)) {
        Log::Warning("PlayerPrefs: cannot read " + s.path + " (" + why + "; " + reason +
                     "); preferences are kept in memory for this session");
        return false;
    }
    s.readOnly = true;
    Log::Warning("PlayerPrefs: " + s.path + " cannot be written (" + why + "); showing what is saved, but new saves " +
                 "cannot be kept this session");
    // False here too, so OpenFile can pass the result on as "writes stay in memory".
    // OpenForReading looks at readOnly instead.
    return false;
}

bool OpenFile(Store& s, bool mayMoveAside) {
    const std::string& path = s.path;
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) {
        const std::string why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        db.reset();
        return FallBackToReadOnly(s, why);
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, 2000);

    std::string reason;
    const Health health = Inspect(raw, reason);
    if (health == Health::Corrupt) {
        db.reset();
        const std::string aside = mayMoveAside ? MoveAside(path) : std::string();
        if (aside.empty()) {
            Log::Warning("PlayerPrefs: " + path + " is not a usable preference store (" + reason +
                         ") and could not be moved aside; preferences are kept in memory for this session");
            return false;
        }
        Log::Warning("PlayerPrefs: " + path + " is not a usable preference store (" + reason +
                     "); moved it aside to " + aside + " and started a fresh one");
        return OpenFile(s, false);
    }
    if (health == Health::Unavailable || sqlite3_db_readonly(raw, "main") == 1) {
        db.reset();
        return FallBackToReadOnly(s, health == Health::Unavailable ? reason : "the file is read-only");
    }

    // WAL with FULL sync makes each commit durable with one sync; file systems without
    // shared memory support refuse WAL, where the rollback journal does the same job.
    std::string mode;
    if (!Exec(raw, "PRAGMA journal_mode=WAL", &mode) || mode != "wal") Exec(raw, "PRAGMA journal_mode=DELETE");
    bool ready = Exec(raw, "PRAGMA synchronous=FULL") && Exec(raw, kCreateTable) && LoadRows(s, raw);
    if (ready) {
        s.upsert = Prepare(raw,
                           "INSERT OR REPLACE INTO prefs(key, type, ivalue, fvalue, svalue) "
                           "VALUES(?1, ?2, ?3, ?4, ?5)");
        s.remove = Prepare(raw, "DELETE FROM prefs WHERE key = ?1");
        s.removeAll = Prepare(raw, "DELETE FROM prefs");
        ready = s.upsert && s.remove && s.removeAll;
    }
    if (!ready) {
        const std::string why = sqlite3_errmsg(raw);
        s.CloseDb();
        db.reset();
        s.cache.clear();
        return FallBackToReadOnly(s, why);
    }
    s.dataVersion = DataVersion(raw);
    s.db = std::move(db);
    // A Transaction already running (Open inside one) takes in the writes from now on.
    if (s.transactionDepth > 0) s.inTransaction = Exec(s.db.get(), "BEGIN IMMEDIATE");
    return true;
}

// For OpenMode::ReadOnly: loads the store without creating, changing or moving anything
// but what SQLite itself does to recover a journal left by a killed writer.
bool OpenForReading(Store& s) {
    std::error_code ec;
    if (!fs::is_regular_file(s.path, ec)) return false;
    sqlite3* raw = nullptr;
    // Without SQLITE_OPEN_CREATE, so a file that vanishes after the check above is not made anew.
    const int rc = sqlite3_open_v2(s.path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Db db(raw);
    std::string reason;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, 2000);
        // The connection is not handed to s.db: it closes on return, and later sets change the
        // cache alone. readOnly stays false on this path.
        if (Inspect(raw, reason) == Health::Usable && sqlite3_db_readonly(raw, "main") == 0 && LoadRows(s, raw)) {
            return true;  // readable and writable; the caller only reads
        }
        s.cache.clear();
    }
    db.reset();
    FallBackToReadOnly(s, reason.empty() ? "it cannot be opened for writing" : reason);
    return s.readOnly;
}

// --- Writing ----------------------------------------------------------------------------

void RunWrite(Store& s, sqlite3_stmt* st, const std::string& key) {
    if (s.transactionFailed) {
        sqlite3_clear_bindings(st);
        return;  // the transaction is lost already; later parts must not land on their own
    }
    const int rc = sqlite3_step(st);
    const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(s.db.get());
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc == SQLITE_DONE) {
        if (!s.inTransaction) s.writeFailing = false;
        return;
    }
    if (s.inTransaction) s.transactionFailed = true;
    s.hasUnsaved = true;
    if (!s.writeFailing) {
        Log::Warning("PlayerPrefs: writing '" + Printable(key) + "' to " + s.path + " failed (" + error +
                     "); the value is kept for this session only");
    }
    s.writeFailing = true;
}

// Inside a write transaction, so nobody commits between the read and the writes that
// follow it. A session with values the file never got keeps its own view.
void RefreshIfChanged(Store& s) {
    const sqlite3_int64 version = DataVersion(s.db.get());
    if (version == s.dataVersion || s.hasUnsaved) return;
    decltype(s.cache) previous;
    previous.swap(s.cache);
    if (!LoadRows(s, s.db.get())) {
        s.cache.swap(previous);
        return;
    }
    s.dataVersion = version;
}

// The cache is updated before the file, so the new value can be read even when the write fails or
// no file is open.
void Put(const std::string& key, Value value) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    auto it = s.cache.find(key);
    if (it != s.cache.end() && SameValue(it->second, value)) return;  // sliders set the same value each frame
    if (it != s.cache.end()) {
        it->second = value;
    } else {
        s.cache.emplace(key, value);
    }
    if (!s.db) return;

    sqlite3_stmt* st = s.upsert.get();
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(st, 3, *i);
    if (const float* f = std::get_if<float>(&value)) sqlite3_bind_double(st, 4, *f);
    if (const std::string* str = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(st, 5, str->data(), static_cast<int>(str->size()), SQLITE_TRANSIENT);
    }
    RunWrite(s, st, key);
}

// Does not convert: after SetInt("volume", 3), GetFloat("volume", 0.5f) gives 0.5. Returns a copy,
// because another thread could change or erase the cached value once the lock is released.
template <typename T>
T Get(const std::string& key, const T& defaultValue) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    auto it = s.cache.find(key);
    if (it == s.cache.end()) return defaultValue;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

}  // namespace

// --- Transactions -----------------------------------------------------------------------

PlayerPrefs::Transaction::Transaction() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (s.transactionDepth++ > 0 || !s.db) return;
    s.inTransaction = Exec(s.db.get(), "BEGIN IMMEDIATE");
    s.transactionFailed = false;
    if (s.inTransaction) RefreshIfChanged(s);
    if (!s.inTransaction) {
        Log::Warning("PlayerPrefs: cannot start a transaction on " + s.path + " (" + sqlite3_errmsg(s.db.get()) +
                     "); its writes go one by one");
    }
}

PlayerPrefs::Transaction::~Transaction() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (--s.transactionDepth > 0 || !s.inTransaction) return;
    s.inTransaction = false;
    sqlite3* db = s.db.get();
    if (!db) return;
    if (!s.transactionFailed && Exec(db, "COMMIT")) {
        s.writeFailing = false;
        return;
    }
    if (!s.transactionFailed) {
        Log::Warning("PlayerPrefs: saving to " + s.path + " failed (" + sqlite3_errmsg(db) +
                     "); the values are kept for this session only");
    }
    if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    s.transactionFailed = false;
    s.writeFailing = true;
    s.hasUnsaved = true;
}

// --- Opening and closing ----------------------------------------------------------------

bool PlayerPrefs::Open(const std::string& dbPath, OpenMode mode) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.CloseDb();
    s.cache.clear();
    s.readOnly = false;
    s.path = dbPath;
    if (IsEmptyStoreFile(dbPath)) {
        Log::Warning("PlayerPrefs: " + dbPath + " is an empty file (0 bytes): the preferences and high scores it held "
                     "are gone; starting a fresh store");
    }
    return mode == OpenMode::ReadOnly ? OpenForReading(s) : OpenFile(s, true);
}

// A Transaction still alive ends quietly: CloseDb cleared inTransaction, so its destructor returns
// early.
void PlayerPrefs::Close() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.CloseDb();
    s.cache.clear();
    s.path.clear();
    s.readOnly = false;
}

// Tells whether a file is attached, not whether the last write succeeded: a failed write leaves db
// open.
bool PlayerPrefs::IsPersistent() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.db != nullptr;
}

bool PlayerPrefs::IsReadOnly() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.readOnly;
}

// --- Values by key ----------------------------------------------------------------------

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, Value(value)); }

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, Value(value)); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, Value(value)); }

// Ignores the type, so GetInt can return its default for a key that exists here.
bool PlayerPrefs::HasKey(const std::string& key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.cache.count(key) > 0;
}

// A key the cache lacks ends here, so deleting twice runs one statement.
void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (s.cache.erase(key) == 0 || !s.db) return;
    sqlite3_bind_text(s.remove.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    RunWrite(s, s.remove.get(), key);
}

void PlayerPrefs::DeleteAll() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.cache.clear();
    // "*" is a label for the log message, not a pattern. The statement runs even when the cache
    // was already empty.
    if (s.db) RunWrite(s, s.removeAll.get(), "*");
}

// Nothing is left to flush: sets and deletes have run their statements by now, and inside a
// Transaction the commit waits for its end whether or not this is called.
void PlayerPrefs::Save() {}

std::vector<PlayerPrefs::Entry> PlayerPrefs::All() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    std::vector<Entry> entries;
    entries.reserve(s.cache.size());
    for (const auto& [key, value] : s.cache) {
        std::string text;
        if (const int* i = std::get_if<int>(&value)) {
            text = std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            char buffer[64];
            // Gives the shortest text that reads back as the same float: 0.1f becomes "0.1", where
            // std::to_string gives "0.100000". It writes no terminator, so end marks the length.
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, *f).ptr;
            text.assign(buffer, end);
        } else {
            text = std::get<std::string>(value);
        }
        entries.push_back({key, kTypeNames[value.index()], std::move(text)});
    }
    return entries;
}

}  // namespace engine
