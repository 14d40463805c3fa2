#pragma once
// The client of the online leaderboard's document database, limited to the calls the game
// makes: a collection, ordered by a field descending, limited, read as a query; one
// document read or replaced; and ContinueWithOnMainThread (Task.h) to take a reply back to
// the main thread.
//
//   auto& db = DocumentDatabase::DefaultInstance();
//   auto task = db.Collection("leaderboard2").OrderByDescending("score").Limit(10)
//                   .GetSnapshotAsync();
//   ContinueWithOnMainThread(task, [](const Task<QuerySnapshot>& t) { ... });
//
// References are plain values naming a path; they hold no connection and stay valid as
// long as their database does (the default instance lives for the whole program).
#include <memory>
#include <mutex>
#include <string>

#include "services/leaderboard/DocumentBackend.h"
#include "services/leaderboard/DocumentSnapshot.h"
#include "services/leaderboard/FieldValue.h"
#include "services/leaderboard/Task.h"

namespace services {

class CollectionReference;
class DocumentReference;
class Query;

class DocumentDatabase {
public:
    // Without a backend every request fails with an error text.
    explicit DocumentDatabase(std::unique_ptr<DocumentBackend> backend = nullptr);
    ~DocumentDatabase();
    DocumentDatabase(const DocumentDatabase&) = delete;
    DocumentDatabase& operator=(const DocumentDatabase&) = delete;

    // The app's configured database.
    static DocumentDatabase& DefaultInstance();
    // Chooses the default instance's backend (main thread, at start-up; nullptr at shut-down
    // to finish and release the old one while the rest of the program still exists).
    // The old backend finishes its queued requests before it goes.
    static void Configure(std::unique_ptr<DocumentBackend> backend);

    // Replaces this database's backend, as Configure does for the default instance.
    void SetBackend(std::unique_ptr<DocumentBackend> backend);

    CollectionReference Collection(std::string name);

    // Whether a backend is configured at all.
    bool HasBackend();
    // Deletes every document of the device in every collection (on a service, its
    // registration too); the task's result is how many went.
    Task<int> DeleteDeviceDocuments(const std::string& deviceId);
    // Forgets what this computer keeps for the device on the backend's behalf, without
    // reaching the service (DocumentBackend::ForgetDevice).
    Task<void> ForgetDevice(const std::string& deviceId);
    // Where score stands in collection (DocumentBackend::CountHigher): only the score is sent.
    Task<RankCount> CountHigher(const std::string& collection, double score);

private:
    friend class Query;
    friend class DocumentReference;

    Task<QuerySnapshot> RunQuery(const QueryRequest& query);
    Task<DocumentSnapshot> GetDocument(const std::string& collection, const std::string& id);
    Task<void> SetDocument(const std::string& collection, const std::string& id,
                           const FieldMap& fields);

    std::mutex mutex_;
    std::unique_ptr<DocumentBackend> backend_;
};

class Query {
public:
    Query Limit(int count) const;
    Task<QuerySnapshot> GetSnapshotAsync() const;

private:
    friend class CollectionReference;
    Query(DocumentDatabase* database, QueryRequest request)
        : database_(database), request_(std::move(request)) {}

    DocumentDatabase* database_;
    QueryRequest request_;
};

class DocumentReference {
public:
    const std::string& Id() const { return id_; }
    Task<DocumentSnapshot> GetSnapshotAsync() const;
    // Replaces the whole document by exactly these fields (no merge).
    Task<void> SetAsync(const FieldMap& fields) const;

private:
    friend class CollectionReference;
    DocumentReference(DocumentDatabase* database, std::string collection, std::string id)
        : database_(database), collection_(std::move(collection)), id_(std::move(id)) {}

    DocumentDatabase* database_;
    std::string collection_;
    std::string id_;
};

class CollectionReference {
public:
    const std::string& Name() const { return name_; }
    Query OrderByDescending(std::string field) const;
    // A reference to that document, whether or not it exists.
    DocumentReference Document(std::string id) const;

private:
    friend class DocumentDatabase;
    CollectionReference(DocumentDatabase* database, std::string name)
        : database_(database), name_(std::move(name)) {}

    DocumentDatabase* database_;
    std::string name_;
};

}  // namespace services
