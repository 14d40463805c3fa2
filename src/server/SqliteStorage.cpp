#include "server/SqliteStorage.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>

#include "server/Tokens.h"

namespace server {

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS devices (
    device_id TEXT PRIMARY KEY,
    token_hash TEXT NOT NULL UNIQUE,
    created_us INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS documents (
    collection TEXT NOT NULL,
    device_id TEXT NOT NULL,
    name TEXT NOT NULL,
    score REAL NOT NULL,
    written_us INTEGER NOT NULL,
    PRIMARY KEY (collection, device_id)
);
CREATE INDEX IF NOT EXISTS documents_rank ON documents (collection, score DESC, written_us);
CREATE INDEX IF NOT EXISTS documents_device ON documents (device_id);
CREATE TABLE IF NOT EXISTS service_meta (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
)sql";

// Microseconds since the epoch, from the database's clock (for registrations).
constexpr const char* kNowUs = "CAST((julianday('now') - 2440587.5) * 86400000000 AS INTEGER)";

// When a score was reached, for the order of equal scores. SQLite's own clock has only
// millisecond steps, so two writes in one millisecond would tie; this one is in
// microseconds and strictly increasing within the service.
int64_t WrittenUs() {
    static std::atomic<int64_t> last{0};
    const int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    int64_t previous = last.load();
    int64_t next;
    do {
        next = std::max(now, previous + 1);
    } while (!last.compare_exchange_weak(previous, next));
    return next;
}

}  // namespace

// One open file handle with its statements prepared once.
class SqliteConnection {
public:
    ~SqliteConnection() {
        for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
        sqlite3_close(db_);
    }

    static std::unique_ptr<SqliteConnection> Open(const std::string& path, std::string& error) {
        auto connection = std::unique_ptr<SqliteConnection>(new SqliteConnection());
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &connection->db_, flags, nullptr) != SQLITE_OK) {
            error = "cannot open " + path + ": " + sqlite3_errmsg(connection->db_);
            return nullptr;
        }
        sqlite3_busy_timeout(connection->db_, 5000);
        if (!connection->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", error)) return nullptr;
        return connection;
    }

    bool Exec(const char* sql, std::string& error) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            error = std::string("sqlite: ") + (message ? message : sqlite3_errmsg(db_));
            sqlite3_free(message);
            return false;
        }
        return true;
    }

    // A prepared statement, reset and cleared for new bindings; nullptr with error set.
    sqlite3_stmt* Statement(const std::string& sql, std::string& error) {
        auto found = statements_.find(sql);
        if (found != statements_.end()) {
            sqlite3_reset(found->second);
            sqlite3_clear_bindings(found->second);
            return found->second;
        }
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            error = std::string("sqlite: ") + sqlite3_errmsg(db_);
            return nullptr;
        }
        statements_.emplace(sql, statement);
        return statement;
    }

    std::string Error() const { return std::string("sqlite: ") + sqlite3_errmsg(db_); }
    int Changes() const { return sqlite3_changes(db_); }

private:
    SqliteConnection() = default;
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> statements_;
};

namespace {

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

}  // namespace

SqliteStorage::SqliteStorage(std::string path, size_t connections)
    : path_(std::move(path)),
      pool_(connections, [this](std::string& error) { return SqliteConnection::Open(path_, error); }) {}

SqliteStorage::~SqliteStorage() = default;

StorageStatus SqliteStorage::Prepare(std::string& error) {
    auto connection = pool_.Borrow(error);
    if (!connection) return StorageStatus::Failed;
    return connection->Exec(kSchema, error) ? StorageStatus::Ok : StorageStatus::Failed;
}

StorageStatus SqliteStorage::RegisterDevice(const std::string& deviceId, const std::string& tokenHash,
                                            std::string& error) {
    auto connection = pool_.Borrow(error);
    if (!connection) return StorageStatus::Failed;
    auto* statement = connection->Statement(
        std::string("INSERT INTO devices (device_id, token_hash, created_us) VALUES (?1, ?2, ") + kNowUs +
            ") ON CONFLICT (device_id) DO NOTHING",
        error);
    if (!statement) return StorageStatus::Failed;
    BindText(statement, 1, deviceId);
    BindText(statement, 2, tokenHash);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        error = connection->Error();
        return StorageStatus::Failed;
    }
    return connection->Changes() == 1 ? StorageStatus::Ok : StorageStatus::Conflict;
}

StorageStatus SqliteStorage::DeviceForToken(const std::string& tokenHash, std::string& deviceId,
                                            std::string& error) {
    auto connection = pool_.Borrow(error);
    if (!connection) return StorageStatus::Failed;
    auto* statement = connection->Statement("SELECT device_id FROM devices WHERE token_hash = ?1", error);
    if (!statement) return StorageStatus::Failed;
    BindText(statement, 1, tokenHash);
    const int step = sqlite3_step(statement);
    if (step == SQLITE_ROW) {
        deviceId = ColumnText(statement, 0);
        sqlite3_reset(statement);
        return StorageStatus::Ok;
    }
    if (step == SQLITE_DONE) return StorageStatus::NotFound;
    error = connection->Error();
    return StorageStatus::Failed;
}

StorageStatus SqliteStorage::Top(const std::string& collection, int limit, std::vector<StoredDocument>& out,
                                 std::string& error) {
    auto connection = pool_.Borrow(error);
    if (!connection) return StorageStatus::Failed;
    auto* statement = connection->Statement(
        "SELECT device_id, name, score FROM documents WHERE collection = ?1 "
        "ORDER BY score DESC, written_us, device_id LIMIT ?2",
        error);
    if (!statement) return StorageStatus::Failed;
    BindText(statement, 1, collection);
    sqlite3_bind_int(statement, 2, limit);
    out.clear();
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        out.push_back({ColumnText(statement, 0), ColumnText(statement, 1), sqlite3_column_double(statement, 2)});
    }
    if (step != SQLITE_DONE) {
        error = connection->Error();
        return StorageStatus::Failed;
    }
    return StorageStatus::Ok;
}

StorageStatus SqliteStorage::Get(const std::string& collection, const std::string& deviceId,
                                 StoredDocument& out, std::string& error) {
    auto connection = pool_.Borrow(error);
    if (!connection) return StorageStatus::Failed;
    auto* statement = connection->Statement(
        "SELECT device_id, name, score FROM documents WHERE collection = ?1 AND device_id = ?2", error);
    if (!statement) return StorageStatus::Failed;
    BindText(statement, 1, collection);
    BindText(statement, 2, deviceId);
    const int step = sqlite3_step(statement);
    if (step == SQLITE_ROW) {
        out = {ColumnText(statement, 0), ColumnText(statement, 1), sqlite3_column_double(statement, 2)};
        sqlite3_reset(statement);
        return StorageStatus::Ok;
    }
    if (step == SQLITE_DONE) return StorageStatus::NotFound;
    error = connection->Error();
    return StorageStatus::Failed;
}

StorageStatus SqliteStorage::KeepBest(const std::string& collection, const std::string& deviceId,
                                      const std::string& name, double score, bool& stored,
                                      std::string& error) {
    auto connection = pool_.Borrow(error);
    if (!connection) return StorageStatus::Failed;
    // Only for a registered device, checked in the same statement: a write whose token was
    // checked just before the device was deleted must not leave a document behind that no
    // registration vouches for (and that no later delete could remove).
    auto* statement = connection->Statement(
        "INSERT INTO documents (collection, device_id, name, score, written_us) "
        "SELECT ?1, ?2, ?3, ?4, ?5 WHERE EXISTS (SELECT 1 FROM devices WHERE device_id = ?2) "
        "ON CONFLICT (collection, device_id) DO UPDATE SET "
            "name = excluded.name, score = excluded.score, written_us = excluded.written_us "
            "WHERE excluded.score > documents.score",
        error);
    if (!statement) return StorageStatus::Failed;
    BindText(statement, 1, collection);
    BindText(statement, 2, deviceId);
    BindText(statement, 3, name);
    sqlite3_bind_double(statement, 4, score);
    sqlite3_bind_int64(statement, 5, WrittenUs());
    if (sqlite3_step(statement) != SQLITE_DONE) {
        error = connection->Error();
        return StorageStatus::Failed;
    }
    stored = connection->Changes() == 1;
    if (stored) return StorageStatus::Ok;
    auto* registered = connection->Statement("SELECT 1 FROM devices WHERE device_id = ?1", error);
    if (!registered) return StorageStatus::Failed;
    BindText(registered, 1, deviceId);
    const int step = sqlite3_step(registered);
    sqlite3_reset(registered);
    if (step == SQLITE_ROW) return StorageStatus::Ok;
    if (step == SQLITE_DONE) return StorageStatus::NotFound;
    error = connection->Error();
    return StorageStatus::Failed;
}

StorageStatus SqliteStorage::Scores(const std::string& collection, std::vector<double>& ascending,
                                    std::string& error) {
    auto connection = pool_.Borrow(error);
    if (!connection) return StorageStatus::Failed;
    // The index holds the score, so the read walks it backwards and never visits the table.
    auto* statement = connection->Statement(
        "SELECT score FROM documents INDEXED BY documents_rank WHERE collection = ?1 ORDER BY score", error);
    if (!statement) return StorageStatus::Failed;
    BindText(statement, 1, collection);
    ascending.clear();
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) ascending.push_back(sqlite3_column_double(statement, 0));
    if (step != SQLITE_DONE) {
        error = connection->Error();
        sqlite3_reset(statement);
        return StorageStatus::Failed;
    }
    sqlite3_reset(statement);
    return StorageStatus::Ok;
}

StorageStatus SqliteStorage::DeleteDevice(const std::string& deviceId, const std::string& tokenHash, int& deleted,
                                          std::string& error) {
    deleted = 0;
    auto connection = pool_.Borrow(error);
    if (!connection) return StorageStatus::Failed;
    // IMMEDIATE takes the write lock at once, so no write slips in between the check and
    // the deletes.
    if (!connection->Exec("BEGIN IMMEDIATE", error)) return StorageStatus::Failed;
    auto fail = [&](std::string why) {
        std::string ignored;
        connection->Exec("ROLLBACK", ignored);
        error = std::move(why);
        return StorageStatus::Failed;
    };
    auto refuse = [&] {
        std::string ignored;
        connection->Exec("ROLLBACK", ignored);
        return StorageStatus::Conflict;
    };

    auto* owner = connection->Statement("SELECT token_hash FROM devices WHERE device_id = ?1", error);
    if (!owner) return fail(error);
    BindText(owner, 1, deviceId);
    const int step = sqlite3_step(owner);
    if (step != SQLITE_ROW && step != SQLITE_DONE) return fail(connection->Error());
    const bool registered = step == SQLITE_ROW;
    const std::string storedHash = registered ? ColumnText(owner, 0) : "";
    sqlite3_reset(owner);
    if (registered && !SameHash(storedHash, tokenHash)) return refuse();

    auto* documents = connection->Statement("DELETE FROM documents WHERE device_id = ?1", error);
    if (!documents) return fail(error);
    BindText(documents, 1, deviceId);
    if (sqlite3_step(documents) != SQLITE_DONE) return fail(connection->Error());
    deleted = connection->Changes();
    // Documents no registration vouches for are not the caller's to delete.
    if (!registered && deleted > 0) {
        deleted = 0;
        return refuse();
    }
    auto* device = connection->Statement("DELETE FROM devices WHERE device_id = ?1", error);
    if (!device) return fail(error);
    BindText(device, 1, deviceId);
    if (sqlite3_step(device) != SQLITE_DONE) return fail(connection->Error());
    if (!connection->Exec("COMMIT", error)) {
        deleted = 0;
        return fail(error);
    }
    return StorageStatus::Ok;
}

bool SqliteStorage::Ping(std::string& error) {
    auto connection = pool_.Borrow(error);
    if (!connection) return false;
    auto* statement = connection->Statement("SELECT 1", error);
    if (!statement) return false;
    if (sqlite3_step(statement) != SQLITE_ROW) {
        error = connection->Error();
        return false;
    }
    sqlite3_reset(statement);
    return true;
}

StorageStatus SqliteStorage::DatabaseId(const std::string& proposal, std::string& id, std::string& error) {
    auto connection = pool_.Borrow(error);
    if (!connection) return StorageStatus::Failed;
    auto* insert = connection->Statement(
        "INSERT INTO service_meta (key, value) VALUES ('database_id', ?1) ON CONFLICT (key) DO NOTHING", error);
    if (!insert) return StorageStatus::Failed;
    BindText(insert, 1, proposal);
    if (sqlite3_step(insert) != SQLITE_DONE) {
        error = connection->Error();
        return StorageStatus::Failed;
    }
    auto* select = connection->Statement("SELECT value FROM service_meta WHERE key = 'database_id'", error);
    if (!select) return StorageStatus::Failed;
    if (sqlite3_step(select) != SQLITE_ROW) {
        error = connection->Error();
        return StorageStatus::Failed;
    }
    id = ColumnText(select, 0);
    sqlite3_reset(select);
    return StorageStatus::Ok;
}

}  // namespace server
