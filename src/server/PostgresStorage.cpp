#include "server/PostgresStorage.h"

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include "server/Tokens.h"

namespace server {

namespace {

constexpr const char* kSchema = R"sql(
SELECT pg_advisory_lock(727001);
CREATE TABLE IF NOT EXISTS devices (
    device_id TEXT PRIMARY KEY,
    token_hash TEXT NOT NULL UNIQUE,
    created_us BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS documents (
    collection TEXT NOT NULL,
    device_id TEXT NOT NULL,
    name TEXT NOT NULL,
    score DOUBLE PRECISION NOT NULL,
    written_us BIGINT NOT NULL,
    PRIMARY KEY (collection, device_id)
);
CREATE INDEX IF NOT EXISTS documents_rank ON documents (collection, score DESC, written_us);
CREATE INDEX IF NOT EXISTS documents_device ON documents (device_id);
CREATE TABLE IF NOT EXISTS service_meta (
    key TEXT PRIMARY KEY,
    value TEXT NOT NULL
);
SELECT pg_advisory_unlock(727001);
)sql";

#define NOW_US "(extract(epoch FROM clock_timestamp()) * 1000000)::bigint"

// Every statement the service runs, by name; prepared on a connection at its first use.
const std::map<std::string, std::string>& Statements() {
    static const std::map<std::string, std::string> statements = {
        {"register",
         "INSERT INTO devices (device_id, token_hash, created_us) VALUES ($1, $2, " NOW_US
         ") ON CONFLICT (device_id) DO NOTHING"},
        {"token", "SELECT device_id FROM devices WHERE token_hash = $1"},
        {"top",
         "SELECT device_id, name, score FROM documents WHERE collection = $1 "
         "ORDER BY score DESC, written_us, device_id LIMIT $2::integer"},
        {"get", "SELECT device_id, name, score FROM documents WHERE collection = $1 AND device_id = $2"},
        {"keep_best",
         // One round trip: the token's device, locked against a delete until the write is
         // in, and the write only when that device is the one named (see
         // SqliteStorage::KeepBest); then the row this write stored, or else the better one
         // that stayed, as the statement's snapshot shows it (none when that row was
         // committed by a racing write after the snapshot was taken).
         "WITH owner AS (SELECT device_id FROM devices WHERE token_hash = $5 FOR SHARE), "
         "written AS ("
         "INSERT INTO documents (collection, device_id, name, score, written_us) "
         "SELECT $1, $2, $3, $4::double precision, " NOW_US
         " WHERE EXISTS (SELECT 1 FROM owner WHERE device_id = $2) "
         "ON CONFLICT (collection, device_id) DO UPDATE SET "
         "name = EXCLUDED.name, score = EXCLUDED.score, written_us = EXCLUDED.written_us "
         "WHERE documents.score < EXCLUDED.score RETURNING name, score) "
         "SELECT owner.device_id, written.name IS NOT NULL, COALESCE(written.name, kept.name), "
         "COALESCE(written.score, kept.score) "
         "FROM (SELECT 1) AS one LEFT JOIN owner ON true LEFT JOIN written ON true "
         "LEFT JOIN documents AS kept ON written.name IS NULL AND owner.device_id = $2 "
         "AND kept.collection = $1 AND kept.device_id = $2"},
        {"best_for_token",
         "SELECT d.device_id, doc.name, doc.score FROM devices AS d LEFT JOIN documents AS doc "
         "ON doc.collection = $2 AND doc.device_id = d.device_id WHERE d.token_hash = $1"},
        {"scores", "SELECT score FROM documents WHERE collection = $1 ORDER BY score"},
        {"ping", "SELECT 1"},
        {"propose_database_id",
         "INSERT INTO service_meta (key, value) VALUES ('database_id', $1) ON CONFLICT (key) DO NOTHING"},
        {"database_id", "SELECT value FROM service_meta WHERE key = 'database_id'"},
        {"begin", "BEGIN"},
        {"commit", "COMMIT"},
        {"rollback", "ROLLBACK"},
        // Locks the registration, so that a registration or a delete racing this one waits.
        {"owner_for_update", "SELECT token_hash FROM devices WHERE device_id = $1 FOR UPDATE"},
        {"delete_documents", "DELETE FROM documents WHERE device_id = $1"},
        {"delete_device", "DELETE FROM devices WHERE device_id = $1"},
    };
    return statements;
}

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// libpq ends its messages with a newline, which is cut here: "timeout\n" becomes "postgres:
// timeout". Newlines inside the message stay.
std::string Trimmed(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return "postgres: " + text;
}

}  // namespace

// Owns one libpq connection together with the names prepared on it. Prepared statements live in
// the server session, so the two must be discarded together. Nothing here locks, so one thread at
// a time may use it.
class PostgresConnection {
public:
    ~PostgresConnection() { PQfinish(conn_); }

    static std::unique_ptr<PostgresConnection> Open(const std::string& connectionString, std::string& error) {
        auto connection = std::unique_ptr<PostgresConnection>(new PostgresConnection());
        connection->conn_ = PQconnectdb(connectionString.c_str());
        // PQconnectdb returns null only when out of memory. After any other failure it still
        // returns an object that holds the message and needs PQfinish, which the destructor sees
        // to on the early return.
        if (!connection->conn_ || PQstatus(connection->conn_) != CONNECTION_OK) {
            error = Trimmed(connection->conn_ ? PQerrorMessage(connection->conn_) : "out of memory");
            return nullptr;
        }
        return connection;
    }

    // Needed for the schema script, because a prepared statement can hold only one command.
    PGconn* Raw() const { return conn_; }
    // Reads the state libpq last noted without asking the server, so a lost connection shows up
    // only after a call on it has failed.
    bool Broken() const { return PQstatus(conn_) != CONNECTION_OK; }

    Result Execute(const std::string& name, const std::vector<std::string>& params, std::string& error) {
        if (!prepared_.count(name)) {
            Result prepared(PQprepare(conn_, name.c_str(), Statements().at(name).c_str(), 0, nullptr));
            if (PQresultStatus(prepared.get()) != PGRES_COMMAND_OK) {
                error = Trimmed(PQerrorMessage(conn_));
                return nullptr;
            }
            // Recorded only after success, so a failed prepare is attempted again at the next use.
            prepared_.insert(name);
        }
        // These pointers borrow from params, which must outlive the call. Values travel as
        // NUL-terminated text.
        std::vector<const char*> values;
        for (const auto& p : params) values.push_back(p.c_str());
        Result result(PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(),
                                     nullptr, nullptr, 0));
        const auto status = PQresultStatus(result.get());
        // A query that finds no rows is still PGRES_TUPLES_OK, so callers get a non-null result
        // and must check the row count themselves.
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            error = Trimmed(PQerrorMessage(conn_));
            return nullptr;
        }
        return result;
    }

private:
    PostgresConnection() = default;
    PGconn* conn_ = nullptr;
    std::set<std::string> prepared_;
};

struct PostgresStorage::Outcome {
    Result result;  // null on failure
};

// The lambda reads connectionString_ through this, so that member has to be declared before pool_
// and the object must stay at its address.
PostgresStorage::PostgresStorage(std::string connectionString, size_t connections)
    : connectionString_(std::move(connectionString)),
      pool_(connections,
            [this](std::string& error) { return PostgresConnection::Open(connectionString_, error); }) {}

PostgresStorage::~PostgresStorage() = default;

// A connection can break after the server has done the work but before the reply arrives, so a
// statement run here may execute twice.
PostgresStorage::Outcome PostgresStorage::Run(const char* name, const std::vector<std::string>& params,
                                              std::string& error) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto connection = pool_.Borrow(error);
        if (!connection) return {};
        Result result = connection->Execute(name, params, error);
        if (result) return {std::move(result)};
        // The connection still works, so the statement itself was refused and a second attempt
        // would gain nothing.
        if (!connection->Broken()) return {};
        connection.MarkBroken();
    }
    return {};
}

StorageStatus PostgresStorage::Prepare(std::string& error) {
    auto connection = pool_.Borrow(error);
    if (!connection) return StorageStatus::Failed;
    // Quiet the NOTICEs that IF NOT EXISTS raises on a database that is already set up.
    Result quiet(PQexec(connection->Raw(), "SET client_min_messages = warning"));
    Result result(PQexec(connection->Raw(), kSchema));
    // PQexec stops at the first failing command and otherwise returns the last command's result,
    // so one check covers the whole script.
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK && PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        error = Trimmed(PQerrorMessage(connection->Raw()));
        connection.MarkBroken();  // it may still hold the advisory lock
        return StorageStatus::Failed;
    }
    return StorageStatus::Ok;
}

StorageStatus PostgresStorage::RegisterDevice(const std::string& deviceId, const std::string& tokenHash,
                                              std::string& error) {
    auto outcome = Run("register", {deviceId, tokenHash}, error);
    if (!outcome.result) return StorageStatus::Failed;
    // PQcmdTuples gives the affected row count as text: "1" for a new device, "0" when ON CONFLICT
    // skipped the insert.
    return std::string(PQcmdTuples(outcome.result.get())) == "1" ? StorageStatus::Ok : StorageStatus::Conflict;
}

StorageStatus PostgresStorage::DeviceForToken(const std::string& tokenHash, std::string& deviceId,
                                              std::string& error) {
    auto outcome = Run("token", {tokenHash}, error);
    if (!outcome.result) return StorageStatus::Failed;
    if (PQntuples(outcome.result.get()) == 0) return StorageStatus::NotFound;
    deviceId = PQgetvalue(outcome.result.get(), 0, 0);
    return StorageStatus::Ok;
}

namespace {
// Relies on the column order device_id, name, score, which "top" and "get" share.
StoredDocument RowToDocument(PGresult* result, int row) {
    return {PQgetvalue(result, row, 0), PQgetvalue(result, row, 1), std::strtod(PQgetvalue(result, row, 2), nullptr)};
}
}  // namespace

StorageStatus PostgresStorage::Top(const std::string& collection, int limit, std::vector<StoredDocument>& out,
                                   std::string& error) {
    auto outcome = Run("top", {collection, std::to_string(limit)}, error);
    if (!outcome.result) return StorageStatus::Failed;
    // Cleared only once the query has succeeded, so a failure leaves the caller's list as it was.
    out.clear();
    const int rows = PQntuples(outcome.result.get());
    for (int row = 0; row < rows; ++row) out.push_back(RowToDocument(outcome.result.get(), row));
    return StorageStatus::Ok;
}

StorageStatus PostgresStorage::Get(const std::string& collection, const std::string& deviceId,
                                   StoredDocument& out, std::string& error) {
    auto outcome = Run("get", {collection, deviceId}, error);
    if (!outcome.result) return StorageStatus::Failed;
    if (PQntuples(outcome.result.get()) == 0) return StorageStatus::NotFound;
    out = RowToDocument(outcome.result.get(), 0);
    return StorageStatus::Ok;
}

StorageStatus PostgresStorage::KeepBest(const std::string& collection, const std::string& deviceId,
                                        const std::string& tokenHash, const std::string& name, double score,
                                        bool& stored, StoredDocument& best, std::string& error) {
    stored = false;
    // Most writes do not beat the stored best, and a best only grows until its device is
    // deleted: a plain read settles them, with no row locked and nothing for the commit to
    // flush (a snapshot holds only transactions that are on disk). The rest take the
    // locking upsert below, which looks again.
    {
        auto outcome = Run("best_for_token", {tokenHash, collection}, error);
        if (!outcome.result) return StorageStatus::Failed;
        PGresult* result = outcome.result.get();
        if (PQntuples(result) == 0) return StorageStatus::NotFound;
        if (deviceId != PQgetvalue(result, 0, 0)) return StorageStatus::Conflict;
        if (!PQgetisnull(result, 0, 2)) {
            const double kept = std::strtod(PQgetvalue(result, 0, 2), nullptr);
            if (!(score > kept)) {
                best = {deviceId, PQgetvalue(result, 0, 1), kept};
                return StorageStatus::Ok;
            }
        }
    }
    char number[32];
    std::snprintf(number, sizeof number, "%.17g", score);
    auto outcome = Run("keep_best", {collection, deviceId, name, number, tokenHash}, error);
    if (!outcome.result) return StorageStatus::Failed;
    PGresult* result = outcome.result.get();
    if (PQntuples(result) != 1 || PQgetisnull(result, 0, 0)) return StorageStatus::NotFound;
    if (deviceId != PQgetvalue(result, 0, 0)) return StorageStatus::Conflict;
    if (!PQgetisnull(result, 0, 3)) {
        stored = PQgetvalue(result, 0, 1)[0] == 't';
        best = {deviceId, PQgetvalue(result, 0, 2), std::strtod(PQgetvalue(result, 0, 3), nullptr)};
        return StorageStatus::Ok;
    }
    // The better row is newer than the statement's snapshot: read it now.
    return Get(collection, deviceId, best, error);
}

StorageStatus PostgresStorage::Scores(const std::string& collection, std::vector<double>& ascending,
                                      std::string& error) {
    // Row by row: a million scores as one text result would cost several times the
    // numbers themselves. Tried once more on a fresh connection, as Run does.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto connection = pool_.Borrow(error);
        if (!connection) return StorageStatus::Failed;
        PGconn* conn = connection->Raw();
        const char* values[] = {collection.c_str()};
        if (!PQsendQueryParams(conn, Statements().at("scores").c_str(), 1, nullptr, values, nullptr, nullptr, 0)) {
            error = Trimmed(PQerrorMessage(conn));
            if (!connection->Broken()) return StorageStatus::Failed;
            connection.MarkBroken();
            continue;
        }
        PQsetSingleRowMode(conn);  // when refused, the rows come in one result: still correct
        ascending.clear();
        bool ok = true;
        // Every result is read, even after a failure, so the connection is left idle.
        while (Result result{PQgetResult(conn)}) {
            const auto status = PQresultStatus(result.get());
            if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) {
                // The server writes a double in its shortest exact form (extra_float_digits
                // above 0, the default), so the text reads back bit for bit.
                const int rows = PQntuples(result.get());
                for (int row = 0; row < rows; ++row) ascending.push_back(std::strtod(PQgetvalue(result.get(), row, 0), nullptr));
            } else if (ok) {
                error = Trimmed(PQresultErrorMessage(result.get()));
                ok = false;
            }
        }
        if (ok) return StorageStatus::Ok;
        if (!connection->Broken()) return StorageStatus::Failed;
        connection.MarkBroken();
    }
    return StorageStatus::Failed;
}

StorageStatus PostgresStorage::DeleteDevice(const std::string& deviceId, const std::string& tokenHash,
                                            int& deleted, std::string& error) {
    deleted = 0;
    // One connection for the whole transaction; not retried, since a broken connection
    // has rolled it back and the caller may simply ask again.
    auto connection = pool_.Borrow(error);
    if (!connection) return StorageStatus::Failed;
    // Leaves the transaction before the connection goes back to the pool. The rollback's own error
    // goes to a separate string, so the first one reaches the caller.
    auto end = [&](StorageStatus status) {
        std::string ignored;
        if (!connection->Execute("rollback", {}, ignored) && connection->Broken()) connection.MarkBroken();
        return status;
    };
    auto fail = [&] {
        deleted = 0;
        if (connection->Broken()) {
            connection.MarkBroken();
            return StorageStatus::Failed;
        }
        return end(StorageStatus::Failed);
    };
    if (!connection->Execute("begin", {}, error)) return fail();
    // The row lock is held until the transaction ends, so a "keep_best" for this device waits and
    // cannot slip a document in between the two deletes.
    Result owner = connection->Execute("owner_for_update", {deviceId}, error);
    if (!owner) return fail();
    const bool registered = PQntuples(owner.get()) > 0;
    if (registered && !SameHash(tokenHash, PQgetvalue(owner.get(), 0, 0))) return end(StorageStatus::Conflict);
    Result documents = connection->Execute("delete_documents", {deviceId}, error);
    if (!documents) return fail();
    // Provisional until the commit, which is why later failures set it back to 0.
    deleted = std::atoi(PQcmdTuples(documents.get()));
    // Documents no registration vouches for are not the caller's to delete.
    if (!registered && deleted > 0) {
        // The rows are already deleted inside the transaction, and the rollback in end restores
        // them. An unregistered device with no documents passes this check and gets Ok with 0.
        deleted = 0;
        return end(StorageStatus::Conflict);
    }
    if (!connection->Execute("delete_device", {deviceId}, error) || !connection->Execute("commit", {}, error)) {
        return fail();
    }
    return StorageStatus::Ok;
}

bool PostgresStorage::Ping(std::string& error) {
    // Goes through Run, so one stale pooled connection does not by itself report the database as
    // down.
    return Run("ping", {}, error).result != nullptr;
}

StorageStatus PostgresStorage::DatabaseId(const std::string& proposal, std::string& id, std::string& error) {
    if (!Run("propose_database_id", {proposal}, error).result) return StorageStatus::Failed;
    auto outcome = Run("database_id", {}, error);
    if (!outcome.result) return StorageStatus::Failed;
    if (PQntuples(outcome.result.get()) == 0) {
        error = "postgres: the database id went missing";
        return StorageStatus::Failed;
    }
    id = PQgetvalue(outcome.result.get(), 0, 0);
    return StorageStatus::Ok;
}

}  // namespace server
