#pragma once
// The one connection that writes the service's SQLite file. SQLite lets one writer in at a
// time and makes every other wait in its busy handler, which sleeps in growing steps: with
// dozens of threads writing, most of a write's time went to sleeping, and a few writes
// waited for seconds. Here every write is queued to one thread, which runs all that are
// waiting in one transaction and commits them together, so one sync of the log serves
// them all.
//
// Run returns only once the transaction holding the job has committed: an answered write
// is on disk, and a crash before the commit loses only writes nobody was told about. Jobs
// run in the order they were queued. A job shares its transaction with others, so it
// must leave nothing half-done when it fails: one statement is undone by SQLite itself,
// several belong in a savepoint of the job's own (Savepoint below).
//
// The log is copied back into the database by a second connection on a thread of its
// own (a passive checkpoint, which never holds up the writer), rather than by the writer
// after a commit, where it stalled every write queued behind it. Now and then the writer
// copies the little that is left and starts the log again from its beginning, so that it
// stays short (readers look up every page they read in it); it waits a millisecond at most
// for readers still in the log, and tries again after a later commit.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "server/SqliteConnection.h"
#include "server/Storage.h"

namespace server {

class SqliteWriter {
public:
    using Opener = std::function<std::unique_ptr<SqliteConnection>(std::string& error)>;

    explicit SqliteWriter(Opener open);
    // Runs what is queued, then stops.
    ~SqliteWriter();
    SqliteWriter(const SqliteWriter&) = delete;
    SqliteWriter& operator=(const SqliteWriter&) = delete;

    // Runs job(connection, error) on the writer's thread and waits for its transaction.
    // Failed, with error set, when the job failed or its transaction could not commit.
    template <class Job>
    StorageStatus Run(Job&& job, std::string& error) {
        using Callable = std::remove_reference_t<Job>;  // const for a const job
        Ticket ticket;
        ticket.job = [](void* context, SqliteConnection& connection, std::string& jobError) {
            return (*static_cast<Callable*>(context))(connection, jobError);
        };
        ticket.context = const_cast<void*>(static_cast<const void*>(std::addressof(job)));
        ticket.error = &error;
        return Submit(ticket);
    }

    // Runs body(connection, error) inside a savepoint, undone when it does not come to Ok:
    // for a job of several statements, so that a refusal or failure halfway leaves the
    // other jobs of its transaction as they were. Called from inside a job.
    template <class Body>
    static StorageStatus Savepoint(SqliteConnection& connection, Body&& body, std::string& error) {
        if (!connection.Exec("SAVEPOINT job", error)) return StorageStatus::Failed;
        const StorageStatus status = body(connection, error);
        std::string ignored;
        if (status != StorageStatus::Ok) connection.Exec("ROLLBACK TO job", ignored);
        connection.Exec("RELEASE job", ignored);
        return status;
    }

    // Jobs queued and not yet begun.
    size_t Waiting() {
        std::lock_guard lock(mutex_);
        return queue_.size();
    }

    // The largest number of jobs one transaction holds.
    static constexpr size_t kMaxBatch = 512;

private:
    struct Ticket {
        StorageStatus (*job)(void* context, SqliteConnection& connection, std::string& error) = nullptr;
        void* context = nullptr;
        std::string* error = nullptr;
        StorageStatus status = StorageStatus::Failed;
        std::mutex mutex;  // for done
        bool done = false;
        std::condition_variable finished;
    };

    StorageStatus Submit(Ticket& ticket);
    void Write();
    void RunBatch(const std::vector<Ticket*>& batch);
    bool Step(const char* sql, std::string& error);
    void Checkpoint();
    void Answer();
    static int AfterCommit(void* self, sqlite3* db, const char* name, int pages);
    static int BusyWait(void* self, int attempts);

    Opener open_;
    std::unique_ptr<SqliteConnection> connection_;  // the writer thread's only
    int logPages_ = 0;  // in the log after the last commit; the writer thread's only
    int busyAttempts_ = 0;  // how long the busy handler waits now, in its steps; likewise

    std::mutex mutex_;
    std::condition_variable queued_;
    std::vector<Ticket*> queue_;
    bool stopping_ = false;

    // The waking of the answered writers is handed to a thread of its own: done by the
    // writer, it took a tenth of its time.
    std::mutex answersMutex_;
    std::condition_variable answersWaiting_;
    std::vector<Ticket*> answers_;
    bool answersStopping_ = false;

    std::mutex checkpointMutex_;
    std::condition_variable checkpointWanted_;
    bool checkpointDue_ = false;
    bool checkpointStopping_ = false;

    std::thread writer_;
    std::thread answerer_;
    std::thread checkpointer_;
};

}  // namespace server
