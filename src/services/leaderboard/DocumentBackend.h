#pragma once
// The store behind DocumentDatabase. The game configures one at start-up (the embedded
// SQLite one); tests may pass their own. Every call returns at once and completes its task
// later, from any thread; DocumentDatabase hands the replies to the main thread.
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
};

}  // namespace services
