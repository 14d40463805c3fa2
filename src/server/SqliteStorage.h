#pragma once
// The service's storage in one SQLite file (WAL, synchronous=FULL), for one machine: reads
// on pooled connections, any number at once; every write queued to the one writer
// connection, which commits the writes waiting together (SqliteWriter).
#include <memory>
#include <string>

#include "server/ConnectionPool.h"
#include "server/SqliteConnection.h"
#include "server/SqliteWriter.h"
#include "server/Storage.h"

namespace server {

class SqliteStorage : public Storage {
public:
    SqliteStorage(std::string path, size_t connections);
    ~SqliteStorage() override;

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
    std::string path_;
    ConnectionPool<SqliteConnection> pool_;  // readers
    SqliteWriter writer_;
};

}  // namespace server
