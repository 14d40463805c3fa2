/*
 * Hands each leaderboard request to one replaceable backend, holding a mutex across the call.
 * Collection, query and document references only gather names and limits in plain values; nothing
 * is asked of the backend until GetSnapshotAsync or SetAsync calls back into the database. While
 * no backend is set, a request returns a failed task carrying a fixed error text, so callers
 * handle that case like any other failure.
 */
#include "services/leaderboard/DocumentDatabase.h"

#include <utility>

namespace services {
namespace {
constexpr const char* kNoBackend = "no leaderboard database is configured";
}  // namespace

DocumentDatabase::DocumentDatabase(std::unique_ptr<DocumentBackend> backend)
    : backend_(std::move(backend)) {}

DocumentDatabase::~DocumentDatabase() = default;

DocumentDatabase& DocumentDatabase::DefaultInstance() {
    // Built on first use, which C++ makes thread-safe, and without a backend: requests made before
    // Configure fail with kNoBackend.
    static DocumentDatabase instance;
    return instance;
}

void DocumentDatabase::Configure(std::unique_ptr<DocumentBackend> backend) {
    DefaultInstance().SetBackend(std::move(backend));
}

void DocumentDatabase::SetBackend(std::unique_ptr<DocumentBackend> backend) {
    std::unique_ptr<DocumentBackend> old;
    {
        std::lock_guard lock(mutex_);
        // Once the swap is done no new request can reach the old backend, so its queue can only
        // shrink while it is being destroyed.
        old = std::exchange(backend_, std::move(backend));
    }
    // Destroyed outside the lock: it may take a moment to finish its queue.
    old.reset();
}

CollectionReference DocumentDatabase::Collection(std::string name) {
    return CollectionReference(this, std::move(name));
}

Task<QuerySnapshot> DocumentDatabase::RunQuery(const QueryRequest& query) {
    // The lock covers the backend call as well as the null check; otherwise SetBackend on another
    // thread could destroy the backend between the two. Holding it is cheap because a backend only
    // queues the work and returns.
    std::lock_guard lock(mutex_);
    if (!backend_) return TaskCompletionSource<QuerySnapshot>::Failed(kNoBackend);
    return backend_->RunQuery(query);
}

Task<DocumentSnapshot> DocumentDatabase::GetDocument(const std::string& collection,
                                                     const std::string& id) {
    std::lock_guard lock(mutex_);
    if (!backend_) return TaskCompletionSource<DocumentSnapshot>::Failed(kNoBackend);
    return backend_->GetDocument(collection, id);
}

Task<void> DocumentDatabase::SetDocument(const std::string& collection, const std::string& id,
                                         const FieldMap& fields) {
    std::lock_guard lock(mutex_);
    if (!backend_) return TaskCompletionSource<void>::Failed(kNoBackend);
    return backend_->SetDocument(collection, id, fields);
}

bool DocumentDatabase::HasBackend() {
    std::lock_guard lock(mutex_);
    // The answer can be out of date once the lock is released, so each request checks again for
    // itself.
    return backend_ != nullptr;
}

Task<int> DocumentDatabase::DeleteDeviceDocuments(const std::string& deviceId) {
    std::lock_guard lock(mutex_);
    if (!backend_) return TaskCompletionSource<int>::Failed(kNoBackend);
    return backend_->DeleteDeviceDocuments(deviceId);
}

Task<void> DocumentDatabase::ForgetDevice(const std::string& deviceId) {
    std::lock_guard lock(mutex_);
    if (!backend_) return TaskCompletionSource<void>::Failed(kNoBackend);
    return backend_->ForgetDevice(deviceId);
}

Task<RankCount> DocumentDatabase::CountHigher(const std::string& collection, double score) {
    std::lock_guard lock(mutex_);
    if (!backend_) return TaskCompletionSource<RankCount>::Failed(kNoBackend);
    // A backend that does not override CountHigher fails with kNoWorldRank, which tells "no rank
    // kept here" apart from "no backend at all".
    return backend_->CountHigher(collection, score);
}

Query CollectionReference::OrderByDescending(std::string field) const {
    return Query(database_, QueryRequest{name_, std::move(field), -1});
}

DocumentReference CollectionReference::Document(std::string id) const {
    return DocumentReference(database_, name_, std::move(id));
}

Query Query::Limit(int count) const {
    Query limited = *this;
    // A negative limit in QueryRequest means no limit, so a negative count is raised to 0:
    // Limit(-5) requests 0 documents, not the whole collection.
    limited.request_.limit = count < 0 ? 0 : count;
    return limited;
}

Task<QuerySnapshot> Query::GetSnapshotAsync() const { return database_->RunQuery(request_); }

Task<DocumentSnapshot> DocumentReference::GetSnapshotAsync() const {
    return database_->GetDocument(collection_, id_);
}

Task<void> DocumentReference::SetAsync(const FieldMap& fields) const {
    return database_->SetDocument(collection_, id_, fields);
}

}  // namespace services
