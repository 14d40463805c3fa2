/*
 * Runs leaderboard requests one after another on a single worker thread, the only one to touch the
 * backend's SQLite store. Each public call copies its arguments into a job, queues it through
 * Enqueue and returns a task at once; on the worker, Complete settles that task from the store's
 * outcome. The simulated failure and latency are copied along with the job, under the mutex that
 * also guards the shut-down flag. ReadTopTen bypasses the queue and reads through a store of its
 * own on the calling thread.
 */
#include "services/leaderboard/EmbeddedLeaderboardBackend.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace services {
namespace {

// Completes source from the outcome of op, which fills value and error. A thrown
// exception (out of memory, say) fails the request instead of ending the worker.
template <class T, class Op>
void Complete(TaskCompletionSource<T>& source, Op&& op) {
    try {
        std::string error;
        // A void task has no value to fill, so op then takes only the error. The choice must be
        // made at compile time, since the other branch declares a T, which is impossible for void.
        if constexpr (std::is_void_v<T>) {
            if (op(error)) {
                source.SetResult();
            } else {
                source.SetError(std::move(error));
            }
        } else {
            T value{};
            if (op(value, error)) {
                source.SetResult(std::move(value));
            } else {
                source.SetError(std::move(error));
            }
        }
    } catch (const std::exception& e) {
        source.SetError(std::string("leaderboard request failed: ") + e.what());
    }
}

}  // namespace

EmbeddedLeaderboardBackend::EmbeddedLeaderboardBackend(std::string dbPath)
    : store_(std::move(dbPath), SqliteDocumentStore::Mode::ReadWrite) {}

EmbeddedLeaderboardBackend::~EmbeddedLeaderboardBackend() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that Delay cannot test the flag, find it false and then miss the
        // notification before it starts to wait.
        stopping_ = true;
    }
    stopped_.notify_all();
    // Must come after the flag is set: Finish waits for the queued jobs, and each would otherwise
    // sit out its full simulated latency first.
    worker_.Finish();
}

void EmbeddedLeaderboardBackend::SetFailAll(bool fail, std::string reason) {
    std::lock_guard lock(mutex_);
    conditions_.fail = fail;
    conditions_.reason = std::move(reason);
}

void EmbeddedLeaderboardBackend::SetLatency(std::chrono::milliseconds latency) {
    std::lock_guard lock(mutex_);
    conditions_.latency = latency;
}

void EmbeddedLeaderboardBackend::Enqueue(Job job) {
    Conditions conditions;
    {
        std::lock_guard lock(mutex_);
        // Copied now, not when the job runs: a read queued before SetFailAll(true) still succeeds
        // even if the worker reaches it afterwards.
        conditions = conditions_;
    }
    // Capturing this is sound because the destructor waits for the worker before any member goes
    // away.
    worker_.Submit([this, job = std::move(job), conditions] {
        Delay(conditions.latency);
        job(store_, conditions);
    });
}

void EmbeddedLeaderboardBackend::Delay(std::chrono::milliseconds latency) {
    if (latency.count() <= 0) return;
    std::unique_lock lock(mutex_);
    // The wait releases the mutex, so other threads can go on queueing requests meanwhile. The
    // predicate ignores spurious wake-ups and, once stopping_ is set, ends the wait at once: with
    // three jobs queued at 500 ms each, shut-down skips whatever delay is left in all three.
    stopped_.wait_for(lock, latency, [this] { return stopping_; });
}

Task<QuerySnapshot> EmbeddedLeaderboardBackend::RunQuery(const QueryRequest& query) {
    TaskCompletionSource<QuerySnapshot> source;
    // The job's copy of source completes the same task that is returned below. The query is
    // captured by value because the caller's object may be gone by the time the worker runs;
    // mutable lets Complete take the captured source by non-const reference.
    Enqueue([source, query](SqliteDocumentStore& store, const Conditions& conditions) mutable {
        Complete(source, [&](QuerySnapshot& out, std::string& error) {
            if (conditions.fail) {
                error = conditions.reason;
                return false;
            }
            return store.Query(query, out, error);
        });
    });
    return source.GetTask();
}

Task<DocumentSnapshot> EmbeddedLeaderboardBackend::GetDocument(const std::string& collection,
                                                               const std::string& id) {
    TaskCompletionSource<DocumentSnapshot> source;
    Enqueue(
        [source, collection, id](SqliteDocumentStore& store, const Conditions& conditions) mutable {
            Complete(source, [&](DocumentSnapshot& out, std::string& error) {
                if (conditions.fail) {
                    error = conditions.reason;
                    return false;
                }
                return store.Get(collection, id, out, error);
            });
        });
    return source.GetTask();
}

Task<void> EmbeddedLeaderboardBackend::SetDocument(const std::string& collection,
                                                   const std::string& id, const FieldMap& fields) {
    TaskCompletionSource<void> source;
    Enqueue([source, collection, id, fields](SqliteDocumentStore& store,
                                             const Conditions& conditions) mutable {
        Complete(source, [&](std::string& error) {
            // Tested before the store is touched, so a simulated failure leaves the stored
            // document as it was.
            if (conditions.fail) {
                error = conditions.reason;
                return false;
            }
            return store.Set(collection, id, fields, error);
        });
    });
    return source.GetTask();
}

Task<int> EmbeddedLeaderboardBackend::DeleteDeviceDocuments(const std::string& deviceId) {
    TaskCompletionSource<int> source;
    Enqueue([source, deviceId](SqliteDocumentStore& store, const Conditions& conditions) mutable {
        Complete(source, [&](int& deleted, std::string& error) {
            if (conditions.fail) {
                error = conditions.reason;
                return false;
            }
            // No collection is passed: the id alone selects the documents, whichever collection
            // they are in. The count is logged only after the deletion has succeeded, and also
            // becomes the task's result.
            if (!store.DeleteId(deviceId, deleted, error)) return false;
            engine::Log::Info("[Leaderboard] deleted this device's " + std::to_string(deleted) +
                              " documents from the local leaderboard");
            return true;
        });
    });
    return source.GetTask();
}

std::vector<RankedEntry> ReadTopTen(const std::string& dbPath, const std::string& collection,
                                    std::string* error, bool* writable) {
    SqliteDocumentStore store(dbPath, SqliteDocumentStore::Mode::ReadOnly);
    QuerySnapshot snapshot;
    std::string reason;
    std::vector<RankedEntry> entries;
    const bool read = store.Query(QueryRequest{collection, "score", 10}, snapshot, reason);
    // Reported even when the query failed, so the caller learns about both reading and writing
    // from one call.
    if (writable) *writable = store.Writable();
    if (!read) {
        engine::Log::Error(reason);
        if (error) *error = reason;
        // The list is empty here just as for a collection without scores; only error tells the two
        // apart.
        return entries;
    }
    int rank = 0;
    for (const auto& document : snapshot.documents) {
        const auto name = document.fields.find("name");
        const auto score = document.fields.find("score");
        // The rank is simply the position in query order, so ties get different ranks: scores 120,
        // 100, 100 are listed as 1, 2, 3. A missing name gives an empty text rather than dropping
        // the entry.
        entries.push_back(RankedEntry{
            ++rank, name != document.fields.end() ? name->second.ToString() : "",
            score != document.fields.end() ? score->second.ToString() : "", document.id});
    }
    return entries;
}

}  // namespace services
