#pragma once
// The service's storage on PostgreSQL, which is what a real deployment runs on: the
// service keeps no state of its own, so any number of copies can share one database.
// Each worker borrows a pooled libpq connection; statements are prepared once per
// connection and every value travels as a bound parameter. A connection that broke (the
// server restarted, say) is dropped and the call tried once more on a fresh one.
//
// The connection string is a libpq URL or key=value string, for example
// "postgresql://leaderboard@db.internal/leaderboard"; the password belongs in the
// standard PGPASSWORD variable or ~/.pgpass, not in a command line.
#include <string>

#include "server/ConnectionPool.h"
#include "server/Storage.h"

namespace server {

class PostgresConnection;

class PostgresStorage : public Storage {
public:
    PostgresStorage(std::string connectionString, size_t connections);
    ~PostgresStorage() override;

    StorageStatus Prepare(std::string& error) override;
    StorageStatus RegisterDevice(const std::string& deviceId, const std::string& tokenHash,
                                 std::string& error) override;
    StorageStatus DeviceForToken(const std::string& tokenHash, std::string& deviceId,
                                 std::string& error) override;
    StorageStatus Top(const std::string& collection, int limit, std::vector<StoredDocument>& out,
                      std::string& error) override;
    StorageStatus Get(const std::string& collection, const std::string& deviceId,
                      StoredDocument& out, std::string& error) override;
    StorageStatus KeepBest(const std::string& collection, const std::string& deviceId, const std::string& tokenHash,
                           const std::string& name, double score, bool& stored, StoredDocument& best,
                           std::string& error) override;
    StorageStatus Scores(const std::string& collection, std::vector<double>& ascending,
                         std::string& error) override;
    StorageStatus DeleteDevice(const std::string& deviceId, const std::string& tokenHash, int& deleted,
                               std::string& error) override;
    bool Ping(std::string& error) override;
    StorageStatus DatabaseId(const std::string& proposal, std::string& id, std::string& error) override;

private:
    struct Outcome;
    // Runs a prepared statement with text parameters; retries once on a broken connection.
    Outcome Run(const char* name, const std::vector<std::string>& params, std::string& error);

    std::string connectionString_;
    ConnectionPool<PostgresConnection> pool_;
};

}  // namespace server
