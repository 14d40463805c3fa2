#include "server/SqliteWriter.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>

namespace server {

namespace {
// As SQLite's own automatic checkpoint: once the log holds this many pages, it is copied
// back in the background.
constexpr int kCheckpointPages = 1000;
// The log begins again from its start only when a checkpoint has copied all of it and no
// reader still reads from it, which never happens by itself while writes and reads keep
// coming. At this many pages the writer copies what is left and waits for those readers.
constexpr int kRestartPages = 4000;

// SQLite's own busy handler sleeps for 1, 2, 5, 10 ms and more; the locks the writer waits
// for (a reader leaving the log, another process's write) are mostly held for microseconds.
constexpr auto kBusyStep = std::chrono::microseconds(100);
constexpr int kBusyAttempts = 50000;    // 5 s, for the write lock
constexpr int kRestartAttempts = 10;    // 1 ms: a reader the system has not run for a while
                                        // would hold every queued write up; the next
                                        // commit tries again
}  // namespace

SqliteWriter::SqliteWriter(Opener open) : open_(std::move(open)) {
    writer_ = std::thread([this] { Write(); });
    answerer_ = std::thread([this] { Answer(); });
    checkpointer_ = std::thread([this] { Checkpoint(); });
    // Named for top -H and perf.
    pthread_setname_np(writer_.native_handle(), "sqlite-writer");
    pthread_setname_np(answerer_.native_handle(), "sqlite-answers");
    pthread_setname_np(checkpointer_.native_handle(), "sqlite-checkpt");
}

SqliteWriter::~SqliteWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_one();
    writer_.join();
    {
        std::lock_guard lock(answersMutex_);
        answersStopping_ = true;
    }
    answersWaiting_.notify_one();
    answerer_.join();
    {
        std::lock_guard lock(checkpointMutex_);
        checkpointStopping_ = true;
    }
    checkpointWanted_.notify_one();
    checkpointer_.join();
}

StorageStatus SqliteWriter::Submit(Ticket& ticket) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            *ticket.error = "sqlite: the storage is closing";
            return StorageStatus::Failed;
        }
        queue_.push_back(&ticket);
    }
    queued_.notify_one();
    std::unique_lock lock(ticket.mutex);
    ticket.finished.wait(lock, [&] { return ticket.done; });
    return ticket.status;
}

void SqliteWriter::Write() {
    std::vector<Ticket*> batch;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return !queue_.empty() || stopping_; });
            if (queue_.empty()) return;  // stopping, and nothing is left to run
            const size_t n = std::min(queue_.size(), kMaxBatch);
            batch.assign(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
            queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(n));
        }
        RunBatch(batch);
        {
            std::lock_guard lock(answersMutex_);
            answers_.insert(answers_.end(), batch.begin(), batch.end());
        }
        answersWaiting_.notify_one();
        if (connection_ && logPages_ >= kRestartPages) {
            logPages_ = 0;
            busyAttempts_ = kRestartAttempts;
            sqlite3_wal_checkpoint_v2(connection_->Raw(), nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
            busyAttempts_ = kBusyAttempts;
        }
    }
}

void SqliteWriter::Answer() {
    std::vector<Ticket*> answered;
    for (;;) {
        {
            std::unique_lock lock(answersMutex_);
            answersWaiting_.wait(lock, [this] { return !answers_.empty() || answersStopping_; });
            if (answers_.empty()) return;
            answered.swap(answers_);
        }
        for (Ticket* ticket : answered) {
            // Told under the ticket's lock, so that its waiter cannot leave (and take the
            // ticket with it) before this is done with it.
            std::lock_guard lock(ticket->mutex);
            ticket->done = true;
            ticket->finished.notify_one();
        }
        answered.clear();
    }
}

bool SqliteWriter::Step(const char* sql, std::string& error) {
    sqlite3_stmt* statement = connection_->Statement(sql, error);
    if (!statement) return false;
    if (sqlite3_step(statement) != SQLITE_DONE) {
        error = connection_->Error();
        return false;
    }
    return true;
}

void SqliteWriter::RunBatch(const std::vector<Ticket*>& batch) {
    auto fail = [&](size_t from, size_t to, const std::string& why) {
        for (size_t i = from; i < to; ++i) {
            batch[i]->status = StorageStatus::Failed;
            *batch[i]->error = why;
        }
    };
    std::string error;
    if (!connection_) {
        connection_ = open_(error);
        if (!connection_) return fail(0, batch.size(), error);
        sqlite3_wal_hook(connection_->Raw(), &SqliteWriter::AfterCommit, this);
        busyAttempts_ = kBusyAttempts;
        sqlite3_busy_handler(connection_->Raw(), &SqliteWriter::BusyWait, this);
        // Its pages stay in its own cache between writes, rather than read again each time.
        connection_->Exec("PRAGMA cache_size=-65536", error);
    }
    // IMMEDIATE: the write lock at once, or the busy wait for it here (another process on
    // the file), never halfway through the jobs.
    if (!Step("BEGIN IMMEDIATE", error)) return fail(0, batch.size(), error);
    size_t first = 0;  // the first job of the transaction open now
    for (size_t i = 0; i < batch.size(); ++i) {
        Ticket& ticket = *batch[i];
        ticket.status = ticket.job(ticket.context, *connection_, *ticket.error);
        // Out of disk or an I/O error roll the whole transaction back: the jobs before
        // this one are lost with it and fail too; the rest get a transaction of their own.
        if (sqlite3_get_autocommit(connection_->Raw())) {
            fail(first, i + 1, connection_->Error());
            if (!Step("BEGIN IMMEDIATE", error)) return fail(i + 1, batch.size(), error);
            first = i + 1;
        }
    }
    if (!Step("COMMIT", error)) {
        std::string ignored;
        connection_->Exec("ROLLBACK", ignored);
        fail(first, batch.size(), error);
    }
}

int SqliteWriter::BusyWait(void* self, int attempts) {
    if (attempts >= static_cast<SqliteWriter*>(self)->busyAttempts_) return 0;
    std::this_thread::sleep_for(kBusyStep);
    return 1;
}

int SqliteWriter::AfterCommit(void* self, sqlite3*, const char*, int pages) {
    auto* writer = static_cast<SqliteWriter*>(self);
    writer->logPages_ = pages;
    if (pages >= kCheckpointPages) {
        {
            std::lock_guard lock(writer->checkpointMutex_);
            writer->checkpointDue_ = true;
        }
        writer->checkpointWanted_.notify_one();
    }
    return SQLITE_OK;
}

void SqliteWriter::Checkpoint() {
    std::unique_ptr<SqliteConnection> connection;
    for (;;) {
        {
            std::unique_lock lock(checkpointMutex_);
            checkpointWanted_.wait(lock, [this] { return checkpointDue_ || checkpointStopping_; });
            if (checkpointStopping_) return;
            checkpointDue_ = false;
        }
        std::string error;
        if (!connection) connection = open_(error);
        // Passive: copies what no reader still needs and never waits for a lock. A
        // checkpoint that cannot run now runs at the next commit's call.
        if (connection) sqlite3_wal_checkpoint_v2(connection->Raw(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
}

}  // namespace server
