#pragma once
// Where the leaderboard service keeps its data: the registered devices (with a hash of
// their token, never the token) and one document per (collection, device). Two backends
// share this interface and the same schema: SQLite for a single machine and PostgreSQL for
// a real deployment. Every call is safe from many threads at once; each runs as one
// statement or one transaction, so nothing is ever half-written, and a call that changes
// data returns once the change is committed.
//
// Schema, on both:
//   devices(device_id PRIMARY KEY, token_hash UNIQUE, created_us)
//   documents(collection, device_id, name, score, written_us, PRIMARY KEY(collection, device_id))
//   index documents_rank ON documents(collection, score DESC, written_us)
//   service_meta(key PRIMARY KEY, value): the database's id
// Equal scores rank in the order they were reached (earliest first), then by device id.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct StoredDocument {
    std::string id;  // the device id
    std::string name;
    double score = 0;
};

// What a call came to. Failed carries an error text for the log, never shown to a client.
enum class StorageStatus { Ok, NotFound, Conflict, Failed };

class Storage {
public:
    virtual ~Storage() = default;

    // Creates the tables and the index when they are missing.
    virtual StorageStatus Prepare(std::string& error) = 0;

    // Conflict when the device is already registered.
    virtual StorageStatus RegisterDevice(const std::string& deviceId, const std::string& tokenHash,
                                         std::string& error) = 0;
    // The device a token hash belongs to; NotFound for a hash no device holds.
    virtual StorageStatus DeviceForToken(const std::string& tokenHash, std::string& deviceId,
                                         std::string& error) = 0;

    // The limit highest documents of collection, best first.
    virtual StorageStatus Top(const std::string& collection, int limit,
                              std::vector<StoredDocument>& out, std::string& error) = 0;
    // NotFound when the device has no document in collection.
    virtual StorageStatus Get(const std::string& collection, const std::string& deviceId,
                              StoredDocument& out, std::string& error) = 0;
    // The write of the device whose registration tokenHash is. Stores name and score only
    // when there is no document yet or score is higher than the stored one, in one
    // conditional upsert: racing writes can never lower a best. stored tells whether this
    // write won, and best is the document as the write left it (this write's, or the
    // better one that stayed). NotFound, and nothing written, when no device holds
    // tokenHash (it never did, or the device was deleted meanwhile); Conflict, and nothing
    // written, when another device holds it. Ok is said only once the write is durable; a write
    // that loses may be settled from committed data alone, without a write.
    virtual StorageStatus KeepBest(const std::string& collection, const std::string& deviceId,
                                   const std::string& tokenHash, const std::string& name, double score,
                                   bool& stored, StoredDocument& best, std::string& error) = 0;

    // Every score stored in collection, lowest first (one per document): one ordered read
    // of the collection's range of the rank index.
    virtual StorageStatus Scores(const std::string& collection, std::vector<double>& ascending,
                                 std::string& error) = 0;

    // Deletes every document of the device and its registration, in one transaction, when
    // tokenHash is the one the device registered with. Ok with deleted = how many documents
    // went; an unregistered device without documents is Ok with 0 (a delete said twice).
    // Conflict, and nothing deleted, when the device is registered under another hash, or
    // has documents but no registration to prove it is the caller's.
    virtual StorageStatus DeleteDevice(const std::string& deviceId, const std::string& tokenHash, int& deleted,
                                       std::string& error) = 0;

    // A cheap round trip to the database, for /healthz.
    virtual bool Ping(std::string& error) = 0;

    // The name this database took on its first call, proposal if it had none: the same for
    // every service on one database and different on another, so that services sharing a
    // port can tell whether they share the database.
    virtual StorageStatus DatabaseId(const std::string& proposal, std::string& id, std::string& error) = 0;
};

}  // namespace server
