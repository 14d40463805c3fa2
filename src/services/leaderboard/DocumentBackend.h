#pragma once
// The store behind DocumentDatabase. The game configures one at start-up (the embedded
// SQLite one); tests may pass their own. Every call returns at once and completes its task
// later, from any thread; DocumentDatabase hands the replies to the main thread.
#include <cstdint>
#include <string>

#include "services/leaderboard/DocumentSnapshot.h"
#include "services/leaderboard/FieldValue.h"
#include "services/leaderboard/Task.h"

namespace services {

// A query the client can express: the documents of one collection, ordered by one field
// from highest to lowest (documents without that field are left out), at most limit of
// them. An empty orderByDescending means no ordering; a negative limit means no limit.
struct QueryRequest {
    std::string collection;
    std::string orderByDescending;
    int limit = -1;
};

// Where a score stands in a collection: the documents scoring higher (an equal one does
// not), and all of them.
struct RankCount {
    int64_t higher = 0;
    int64_t total = 0;
};

// The error of a rank asked of a backend that keeps none (this computer's own store).
inline constexpr const char* kNoWorldRank = "this leaderboard keeps no world rank";

class DocumentBackend {
public:
    virtual ~DocumentBackend() = default;

    virtual Task<QuerySnapshot> RunQuery(const QueryRequest& query) = 0;
    // A document that does not exist is a success with exists == false.
    virtual Task<DocumentSnapshot> GetDocument(const std::string& collection,
                                               const std::string& id) = 0;
    // Replaces the whole document by exactly these fields, creating it if absent.
    virtual Task<void> SetDocument(const std::string& collection, const std::string& id,
                                   const FieldMap& fields) = 0;
    // Deletes every document of deviceId, in every collection; the number deleted (0 when
    // there was none) is the result. A service also forgets the device's registration.
    virtual Task<int> DeleteDeviceDocuments(const std::string& deviceId) = 0;
    // Where score stands in collection among every player's best. Only a leaderboard
    // service knows every player; this computer's own store does not answer it.
    virtual Task<RankCount> CountHigher(const std::string& collection, double score) {
        (void)collection;
        (void)score;
        return TaskCompletionSource<RankCount>::Failed(kNoWorldRank);
    }
    // Forgets what this computer keeps for deviceId on the backend's behalf (a service's
    // token, scores waiting to be sent) without reaching anything: for a player who deletes
    // the local data although the online copy could not be deleted. Nothing by default.
    virtual Task<void> ForgetDevice(const std::string& deviceId) {
        (void)deviceId;
        TaskCompletionSource<void> done;
        done.SetResult();
        return done.GetTask();
    }
};

}  // namespace services
