#include "engine/platform/PlayerPrefs.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <variant>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The variant index is also the stored type code: 0 int, 1 float, 2 string.
using Value = std::variant<int, float, std::string>;
constexpr const char* kTypeNames[] = {"int", "float", "string"};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, fvalue REAL, svalue TEXT)";

struct Store {
    std::mutex mutex;
    std::map<std::string, Value, std::less<>> cache;
    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    bool writeFailing = false;  // logs the first failed write, not every one after it

    void CloseDb() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_finalize(removeAll);
        upsert = remove = removeAll = nullptr;
        if (db) sqlite3_close(db);
        db = nullptr;
        writeFailing = false;
    }
    ~Store() { CloseDb(); }
};

Store& TheStore() {
    static Store store;
    return store;
}

// Keys and check reports are outside text; keep log lines on one line.
std::string Printable(std::string_view s) {
    std::string out;
    for (char c : s.substr(0, 120)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7F) ? '?' : c;
    }
    if (s.size() > 120) out += "...";
    return out;
}

bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        // Bitwise, so NaN equals itself and -0 is not 0: both are what was stored.
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

enum class Health { Usable, Corrupt, Unavailable };

Health Classify(int rc) {
    const int primary = rc & 0xFF;
    return (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) ? Health::Corrupt : Health::Unavailable;
}

// Checks that db is a readable SQLite file whose prefs table (if any) has our layout.
Health Inspect(sqlite3* db, std::string& reason) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            const std::string result = text ? text : "";
            sqlite3_finalize(st);
            if (result != "ok") {
                reason = "quick_check: " + Printable(result);
                return Health::Corrupt;
            }
            rc = SQLITE_DONE;
        } else {
            sqlite3_finalize(st);
        }
    }
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return Classify(rc);
    }

    rc = sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_info('prefs')", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db);
        return Classify(rc);
    }
    std::map<std::string, int> columns;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        columns[name ? name : ""] = sqlite3_column_int(st, 1);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db);
        return Classify(rc);
    }
    if (columns.empty()) return Health::Usable;  // a new file: the table is made next
    const bool layoutOk = columns.count("key") && columns["key"] == 1 && columns.count("type") &&
                          columns.count("ivalue") && columns.count("fvalue") && columns.count("svalue");
    if (!layoutOk) {
        reason = "the prefs table has an unexpected layout";
        return Health::Corrupt;
    }
    return Health::Usable;
}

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
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string side = path + suffix;
        if (!fs::exists(side, ec)) continue;
        fs::rename(side, aside + suffix, ec);
        if (ec) fs::remove(side, ec);
        if (ec) Log::Warning("PlayerPrefs: could not move " + side + " aside (" + ec.message() + ")");
    }
    return aside;
}

bool Exec(sqlite3* db, const char* sql, std::string* result = nullptr) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (result) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            *result = text ? text : "";
        }
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

std::string Text(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

// Reads every row into the cache. Rows we cannot make sense of are skipped, not fatal.
bool LoadRows(Store& s, sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, ivalue, fvalue, svalue FROM prefs", -1, &st, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    int skipped = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
            ++skipped;
            continue;
        }
        std::string key = Text(st, 0);
        const int type = sqlite3_column_int(st, 1);
        const int valueType = sqlite3_column_type(st, 2 + (type >= 0 && type <= 2 ? type : 0));
        if (type == 0 && valueType == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(st, 2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                ++skipped;
                continue;
            }
            s.cache.insert_or_assign(std::move(key), Value(static_cast<int>(v)));
        } else if (type == 1 && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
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
    sqlite3_finalize(st);
    if (skipped > 0) {
        Log::Warning("PlayerPrefs: ignored " + std::to_string(skipped) + " malformed entries in " + s.path);
    }
    return rc == SQLITE_DONE;
}

bool OpenFile(Store& s, bool mayMoveAside) {
    const std::string& path = s.path;
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Log::Warning("PlayerPrefs: cannot open " + path + " (" + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) +
                     "); preferences are kept in memory for this session");
        sqlite3_close(db);
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);

    std::string reason;
    const Health health = Inspect(db, reason);
    if (health == Health::Corrupt) {
        sqlite3_close(db);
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
    if (health == Health::Unavailable) {
        Log::Warning("PlayerPrefs: cannot read " + path + " (" + reason +
                     "); preferences are kept in memory for this session");
        sqlite3_close(db);
        return false;
    }

    if (sqlite3_db_readonly(db, "main") == 1) {
        LoadRows(s, db);
        Log::Warning("PlayerPrefs: " + path + " is read-only; changes are kept in memory for this session");
        sqlite3_close(db);
        return false;
    }

    // WAL with FULL sync makes each commit durable with one sync; file systems without
    // shared memory support refuse WAL, where the rollback journal does the same job.
    std::string mode;
    if (!Exec(db, "PRAGMA journal_mode=WAL", &mode) || mode != "wal") Exec(db, "PRAGMA journal_mode=DELETE");
    const bool ready = Exec(db, "PRAGMA synchronous=FULL") && Exec(db, kCreateTable) && LoadRows(s, db) &&
                       sqlite3_prepare_v2(db,
                                          "INSERT OR REPLACE INTO prefs(key, type, ivalue, fvalue, svalue) "
                                          "VALUES(?1, ?2, ?3, ?4, ?5)",
                                          -1, &s.upsert, nullptr) == SQLITE_OK &&
                       sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &s.remove, nullptr) ==
                           SQLITE_OK &&
                       sqlite3_prepare_v2(db, "DELETE FROM prefs", -1, &s.removeAll, nullptr) == SQLITE_OK;
    if (!ready) {
        Log::Warning("PlayerPrefs: cannot prepare " + path + " (" + sqlite3_errmsg(db) +
                     "); preferences are kept in memory for this session");
        s.db = db;
        s.CloseDb();
        return false;
    }
    s.db = db;
    return true;
}

void RunWrite(Store& s, sqlite3_stmt* st, const std::string& key) {
    const int rc = sqlite3_step(st);
    const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(s.db);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc == SQLITE_DONE) {
        s.writeFailing = false;
        return;
    }
    if (!s.writeFailing) {
        Log::Warning("PlayerPrefs: writing '" + Printable(key) + "' to " + s.path + " failed (" + error +
                     "); the value is kept for this session only");
    }
    s.writeFailing = true;
}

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

    sqlite3_stmt* st = s.upsert;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(st, 3, *i);
    if (const float* f = std::get_if<float>(&value)) sqlite3_bind_double(st, 4, *f);
    if (const std::string* str = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(st, 5, str->data(), static_cast<int>(str->size()), SQLITE_TRANSIENT);
    }
    RunWrite(s, st, key);
}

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

bool PlayerPrefs::Open(const std::string& dbPath) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.CloseDb();
    s.cache.clear();
    s.path = dbPath;
    return OpenFile(s, true);
}

void PlayerPrefs::Close() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.CloseDb();
    s.cache.clear();
    s.path.clear();
}

bool PlayerPrefs::IsPersistent() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.db != nullptr;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) { Put(key, Value(value)); }

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, Value(value)); }

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, Value(value)); }

bool PlayerPrefs::HasKey(const std::string& key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.cache.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (s.cache.erase(key) == 0 || !s.db) return;
    sqlite3_bind_text(s.remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    RunWrite(s, s.remove, key);
}

void PlayerPrefs::DeleteAll() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    s.cache.clear();
    if (s.db) RunWrite(s, s.removeAll, "*");
}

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
