/*
 * Keeps devices, their best scores and a database id in SQLite. Lookups borrow a pooled connection
 * and step a statement there; changes are passed as jobs to the writer, which hands them its
 * connection. KeepBest uses both: a reader settles the writes that cannot win, and the writer
 * decides the others. Prepare has to succeed first on a new file, since statements on these tables
 * cannot be prepared without them.
 */
#include "server/SqliteStorage.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>

#include "server/SqliteConnection.h"
#include "server/Tokens.h"

namespace server {

namespace {

// IF NOT EXISTS throughout, so running the schema again changes nothing. documents_rank holds a
// collection's rows in the order Top wants, and documents_device finds a device's rows for
// DeleteDevice, which the primary key cannot do as it starts with the collection. No foreign key
// ties documents to devices, so KeepBest and DeleteDevice keep the two in step themselves.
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
    // If the clock stands still or goes back, the stamp moves on by one: with last at 1000 and now
    // at 990 or 1000, next is 1001. A failed exchange loads the newer last into previous and next
    // is computed again, so no two callers get the same stamp.
    do {
        next = std::max(now, previous + 1);
    } while (!last.compare_exchange_weak(previous, next));
    return next;
}

}  // namespace

// Both factories read path_ through this whenever they open a connection. path_ is declared before
// pool_ and writer_, so it is built before them and destroyed after them.
SqliteStorage::SqliteStorage(std::string path, size_t connections)
    : path_(std::move(path)),
      pool_(connections, [this](std::string& error) { return SqliteConnection::Open(path_, error); }),
      writer_([this](std::string& error) { return SqliteConnection::Open(path_, error); }) {}

SqliteStorage::~SqliteStorage() = default;

StorageStatus SqliteStorage::Prepare(std::string& error) {
    return writer_.Run(
        [](SqliteConnection& connection, std::string& jobError) {
            return connection.Exec(kSchema, jobError) ? StorageStatus::Ok : StorageStatus::Failed;
        },
        error);
}

// Conflict means the device id is taken; the existing row and its token hash stay as they are. ON
// CONFLICT covers device_id only, so a new device id with a token hash already in the table breaks
// the UNIQUE rule and comes back as Failed.
StorageStatus SqliteStorage::RegisterDevice(const std::string& deviceId, const std::string& tokenHash,
                                            std::string& error) {
    return writer_.Run(
        [&](SqliteConnection& connection, std::string& jobError) {
            auto* statement = connection.Statement(
                std::string("INSERT INTO devices (device_id, token_hash, created_us) VALUES (?1, ?2, ") + kNowUs +
                    ") ON CONFLICT (device_id) DO NOTHING",
                jobError);
            if (!statement) return StorageStatus::Failed;
            BindText(statement, 1, deviceId);
            BindText(statement, 2, tokenHash);
            if (sqlite3_step(statement) != SQLITE_DONE) {
                jobError = connection.Error();
                return StorageStatus::Failed;
            }
            return connection.Changes() == 1 ? StorageStatus::Ok : StorageStatus::Conflict;
        },
        error);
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
        // Copied out before the reset, which invalidates the row. Without the reset the statement
        // would stay on its row and keep the connection's read snapshot open; a step that returns
        // SQLITE_DONE has already ended the read.
        deviceId = ColumnText(statement, 0);
        sqlite3_reset(statement);
        return StorageStatus::Ok;
    }
    if (step == SQLITE_DONE) return StorageStatus::NotFound;
    error = connection->Error();
    return StorageStatus::Failed;
}

// Higher scores come first, and among equal scores the one reached first: of two at 500 with
// stamps 10 and 12, the one with 10 leads. A limit of 0 gives an empty list, and SQLite takes a
// negative one as no limit. After Failed, out may hold only part of the rows.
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

// After Ok, best is the new entry when stored is true and the older one when it is false. Conflict
// means the token belongs to another device. NotFound means no device has the token, or the device
// was deleted before the writer got to it. A score must be higher to be stored: against a best of
// 120, 120 is answered by the reader and 121 goes to the writer.
StorageStatus SqliteStorage::KeepBest(const std::string& collection, const std::string& deviceId,
                                      const std::string& tokenHash, const std::string& name, double score,
                                      bool& stored, StoredDocument& best, std::string& error) {
    stored = false;
    // The token and the stored best are looked up beside the writer, on a reader. Most
    // writes do not beat the best, and a best only grows until its device is deleted: such
    // a write is answered from what the reader sees, which is only ever committed data, and
    // never waits for the writer's next commit. The rest go to the writer, which looks
    // again.
    {
        auto connection = pool_.Borrow(error);
        if (!connection) return StorageStatus::Failed;
        // The LEFT JOIN gives a known device a row even when it has no document in the collection;
        // name and score are then NULL. No row at all thus means an unknown token.
        auto* statement = connection->Statement(
            "SELECT d.device_id, doc.name, doc.score FROM devices AS d LEFT JOIN documents AS doc "
            "ON doc.collection = ?2 AND doc.device_id = d.device_id WHERE d.token_hash = ?1",
            error);
        if (!statement) return StorageStatus::Failed;
        BindText(statement, 1, tokenHash);
        BindText(statement, 2, collection);
        const int step = sqlite3_step(statement);
        if (step == SQLITE_DONE) return StorageStatus::NotFound;
        if (step != SQLITE_ROW) {
            error = connection->Error();
            return StorageStatus::Failed;
        }
        const bool own = ColumnText(statement, 0) == deviceId;
        // The NULL test matters because sqlite3_column_double reads NULL as 0: without it a first
        // score of 0 or -5 would count as beaten. Written as a negated greater-than, the
        // comparison also counts a NaN as beaten by a stored score.
        const bool beaten = sqlite3_column_type(statement, 2) != SQLITE_NULL &&
                            !(score > sqlite3_column_double(statement, 2));
        if (own && beaten) best = {deviceId, ColumnText(statement, 1), sqlite3_column_double(statement, 2)};
        sqlite3_reset(statement);
        if (!own) return StorageStatus::Conflict;
        if (beaten) return StorageStatus::Ok;
    }
    return writer_.Run(
        [&](SqliteConnection& connection, std::string& jobError) {
            // A racing write of the same device may have raised the best since the look
            // above. Nothing else writes between this look and the upsert below (one writer).
            auto* current = connection.Statement(
                "SELECT name, score FROM documents WHERE collection = ?1 AND device_id = ?2", jobError);
            if (!current) return StorageStatus::Failed;
            BindText(current, 1, collection);
            BindText(current, 2, deviceId);
            const int step = sqlite3_step(current);
            // Say the reader saw 100 and writes of 150 and 120 both went on: once 150 is in, 120
            // stops here and is answered with 150.
            if (step == SQLITE_ROW && !(score > sqlite3_column_double(current, 1))) {
                stored = false;
                best = {deviceId, ColumnText(current, 0), sqlite3_column_double(current, 1)};
                sqlite3_reset(current);
                return StorageStatus::Ok;
            }
            sqlite3_reset(current);
            if (step != SQLITE_ROW && step != SQLITE_DONE) {
                jobError = connection.Error();
                return StorageStatus::Failed;
            }
            // Only for a registered device, checked in the same statement: a write whose
            // token was checked just before the device was deleted must not leave a
            // document behind that no registration vouches for (and that no later delete
            // could remove).
            auto* upsert = connection.Statement(
                "INSERT INTO documents (collection, device_id, name, score, written_us) "
                "SELECT ?1, ?2, ?3, ?4, ?5 WHERE EXISTS (SELECT 1 FROM devices WHERE device_id = ?2) "
                "ON CONFLICT (collection, device_id) DO UPDATE SET "
                "name = excluded.name, score = excluded.score, written_us = excluded.written_us "
                "WHERE excluded.score > documents.score",
                jobError);
            if (!upsert) return StorageStatus::Failed;
            BindText(upsert, 1, collection);
            BindText(upsert, 2, deviceId);
            BindText(upsert, 3, name);
            sqlite3_bind_double(upsert, 4, score);
            // The stamp is taken inside the job, and jobs run one after another, so equal scores
            // rank in the order the writer applied them.
            sqlite3_bind_int64(upsert, 5, WrittenUs());
            if (sqlite3_step(upsert) != SQLITE_DONE) {
                jobError = connection.Error();
                return StorageStatus::Failed;
            }
            // One row changes on an insert and on an update alike. The look above has already
            // turned away scores that do not beat the best, so 0 changes can only mean that the
            // device is not registered.
            stored = connection.Changes() == 1;
            if (!stored) return StorageStatus::NotFound;  // no registration
            best = {deviceId, name, score};
            return StorageStatus::Ok;
        },
        error);
}

// Gives every score of the collection, lowest first, equal ones repeated. INDEXED BY makes the
// prepare fail when documents_rank is missing, so that shows as Failed and not as a slow scan.
// ascending is complete only after Ok.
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

// A registered device needs the matching token hash. An unregistered one with no documents gets Ok
// with deleted at 0, so repeating a finished delete succeeds. deleted counts documents, not the
// device row.
StorageStatus SqliteStorage::DeleteDevice(const std::string& deviceId, const std::string& tokenHash, int& deleted,
                                          std::string& error) {
    deleted = 0;
    // In a savepoint, so that a refusal deletes nothing.
    auto job = [&](SqliteConnection& connection, std::string& jobError) {
        auto* owner = connection.Statement("SELECT token_hash FROM devices WHERE device_id = ?1", jobError);
        if (!owner) return StorageStatus::Failed;
        BindText(owner, 1, deviceId);
        const int step = sqlite3_step(owner);
        if (step != SQLITE_ROW && step != SQLITE_DONE) {
            jobError = connection.Error();
            return StorageStatus::Failed;
        }
        const bool registered = step == SQLITE_ROW;
        const std::string storedHash = registered ? ColumnText(owner, 0) : "";
        sqlite3_reset(owner);
        if (registered && !SameHash(storedHash, tokenHash)) return StorageStatus::Conflict;

        auto* documents = connection.Statement("DELETE FROM documents WHERE device_id = ?1", jobError);
        if (!documents) return StorageStatus::Failed;
        BindText(documents, 1, deviceId);
        if (sqlite3_step(documents) != SQLITE_DONE) {
            jobError = connection.Error();
            return StorageStatus::Failed;
        }
        // Read at once, because the next DELETE on this connection replaces the count. For an
        // unregistered device with 2 documents it is 2 here, the next check returns Conflict, and
        // the savepoint brings both back.
        deleted = connection.Changes();
        // Documents no registration vouches for are not the caller's to delete.
        if (!registered && deleted > 0) return StorageStatus::Conflict;
        auto* device = connection.Statement("DELETE FROM devices WHERE device_id = ?1", jobError);
        if (!device) return StorageStatus::Failed;
        BindText(device, 1, deviceId);
        if (sqlite3_step(device) != SQLITE_DONE) {
            jobError = connection.Error();
            return StorageStatus::Failed;
        }
        return StorageStatus::Ok;
    };
    const StorageStatus status = writer_.Run(
        [&](SqliteConnection& connection, std::string& jobError) {
            return SqliteWriter::Savepoint(connection, job, jobError);
        },
        error);
    // The job may have counted rows before it was refused or failed, and those rows are still
    // there.
    if (status != StorageStatus::Ok) deleted = 0;
    return status;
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

// The first proposal stored is kept: with A proposing a1 and then B proposing b2, the insert for B
// does nothing and both get a1. The value is read back in the same job, so id is what the table
// holds, whichever proposal won.
StorageStatus SqliteStorage::DatabaseId(const std::string& proposal, std::string& id, std::string& error) {
    return writer_.Run(
        [&](SqliteConnection& connection, std::string& jobError) {
            auto* insert = connection.Statement(
                "INSERT INTO service_meta (key, value) VALUES ('database_id', ?1) ON CONFLICT (key) DO NOTHING",
                jobError);
            if (!insert) return StorageStatus::Failed;
            BindText(insert, 1, proposal);
            if (sqlite3_step(insert) != SQLITE_DONE) {
                jobError = connection.Error();
                return StorageStatus::Failed;
            }
            auto* select = connection.Statement("SELECT value FROM service_meta WHERE key = 'database_id'", jobError);
            if (!select) return StorageStatus::Failed;
            if (sqlite3_step(select) != SQLITE_ROW) {
                jobError = connection.Error();
                return StorageStatus::Failed;
            }
            id = ColumnText(select, 0);
            sqlite3_reset(select);
            return StorageStatus::Ok;
        },
        error);
}

}  // namespace server
