#pragma once
// The default leaderboard database: documents in a SQLite file in the data folder
// ("leaderboard.sqlite"), served by one engine worker that runs the requests one at a
// time, in the order they were made. Replies complete their tasks on that worker;
// ContinueWithOnMainThread brings them to the main thread.
//
// Ranking: highest "score" first; equal scores in the order they were written (earliest
// first), then by document id. Documents without the ordered field are left out.
//
// Failures never throw and never crash: a file that cannot be opened makes every request
// fail with an error text (tried again on each request); a corrupt file is moved aside to
// "<path>.corrupt-<UTC timestamp>" with one log line, and a fresh one started.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Worker.h"
#include "services/leaderboard/DocumentBackend.h"
#include "services/leaderboard/SqliteDocumentStore.h"

namespace services {

class EmbeddedLeaderboardBackend : public DocumentBackend {
public:
    static constexpr const char* kFileName = "leaderboard.sqlite";

    explicit EmbeddedLeaderboardBackend(std::string dbPath);
    // Finishes every request already made (a queued write is kept, not dropped), then
    // joins the worker. Replies still on their way to the main thread hold only their own
    // task state, so they are harmless whenever they are drained.
    ~EmbeddedLeaderboardBackend() override;
    EmbeddedLeaderboardBackend(const EmbeddedLeaderboardBackend&) = delete;
    EmbeddedLeaderboardBackend& operator=(const EmbeddedLeaderboardBackend&) = delete;

    Task<QuerySnapshot> RunQuery(const QueryRequest& query) override;
    Task<DocumentSnapshot> GetDocument(const std::string& collection,
                                       const std::string& id) override;
    Task<void> SetDocument(const std::string& collection, const std::string& id,
                           const FieldMap& fields) override;
    Task<int> DeleteDeviceDocuments(const std::string& deviceId) override;

    // Test hooks. Both apply to requests made after the call (a request keeps the setting
    // it was made under), so a test can let a read through and fail the write it causes.
    void SetFailAll(bool fail, std::string reason = "simulated failure");
    // Each request waits this long on the worker before it runs; shut-down cuts it short.
    void SetLatency(std::chrono::milliseconds latency);

private:
    struct Conditions {
        bool fail = false;
        std::string reason;
        std::chrono::milliseconds latency{0};
    };
    // Runs on the worker and completes its request's task.
    using Job = std::function<void(SqliteDocumentStore& store, const Conditions& conditions)>;

    void Enqueue(Job job);
    // Sleeps the simulated latency, or less once shut-down has begun.
    void Delay(std::chrono::milliseconds latency);

    SqliteDocumentStore store_;  // worker thread only

    std::mutex mutex_;                 // guards the two below
    std::condition_variable stopped_;  // shut-down has begun: a simulated latency ends
    Conditions conditions_;
    bool stopping_ = false;

    // Last, so that it is gone before what its jobs use.
    engine::Worker worker_{"leaderboard", engine::Worker::Frames::DoNotWait, engine::Worker::Idle::KeepThread};
};

// One line of the command line's listing (`cogniflux --leaderboard COLLECTION`).
struct RankedEntry {
    int rank = 0;       // 1 for the best
    std::string name;   // text form of "name"
    std::string score;  // text form of "score"
    std::string id;     // the document id (a device id)
};

// The top ten of collection in the database file at dbPath, read synchronously and
// read-only (the file is never created and no document changes; a journal left by a
// killed game is recovered). A missing or unreadable file gives an empty list and a log
// line; error, when given, receives the reason; writable, whether new scores could be
// saved in the file.
std::vector<RankedEntry> ReadTopTen(const std::string& dbPath, const std::string& collection,
                                    std::string* error = nullptr, bool* writable = nullptr);

}  // namespace services
