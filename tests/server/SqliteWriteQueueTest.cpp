// SQLite's one writer: its jobs run in the order they were queued, jobs sharing a
// transaction leave each other alone when one fails, racing writes of one device keep the
// best, and a write that was answered survives the service being killed mid-batch.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <vector>

#include "server/ServiceFixture.h"
#include "server/ServiceProcess.h"
#include "server/SqliteStorage.h"
#include "server/SqliteWriter.h"
#include "server/Tokens.h"

namespace {

using nlohmann::json;
using server::SqliteConnection;
using server::SqliteWriter;
using server::StorageStatus;

// A writer on a scratch file with one table, and a way to hold its thread in a job until
// the jobs a test queues behind it are all waiting, so that they share one transaction.
class HeldWriter {
public:
    explicit HeldWriter(const servertest::ScratchDir& dir)
        : path_((dir.Path() / "queue.sqlite").string()),
          writer_([this](std::string& error) { return SqliteConnection::Open(path_, error); }) {
        std::string error;
        EXPECT_EQ(writer_.Run([](SqliteConnection& c, std::string& e) {
                      return c.Exec("CREATE TABLE rows (id INTEGER PRIMARY KEY, tag TEXT UNIQUE)", e)
                                 ? StorageStatus::Ok
                                 : StorageStatus::Failed;
                  },
                  error),
                  StorageStatus::Ok)
            << error;
    }
    ~HeldWriter() {
        Release();
        if (holder_.joinable()) holder_.join();
    }

    SqliteWriter& Writer() { return writer_; }
    const std::string& Path() const { return path_; }

    void Hold() {
        holder_ = std::thread([this] {
            std::string error;
            writer_.Run(
                [this](SqliteConnection&, std::string&) {
                    std::unique_lock lock(mutex_);
                    held_ = true;
                    changed_.notify_all();
                    changed_.wait(lock, [this] { return released_; });
                    return StorageStatus::Ok;
                },
                error);
        });
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return held_; });
    }
    // Waits until count jobs are queued behind the held one.
    void AwaitWaiting(size_t count) {
        while (writer_.Waiting() < count) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

    // The tags in the table, by id (the order they were inserted).
    std::vector<std::string> Tags() {
        std::vector<std::string> tags;
        std::string error;
        auto connection = SqliteConnection::Open(path_, error);
        EXPECT_TRUE(connection) << error;
        if (!connection) return tags;
        auto* statement = connection->Statement("SELECT tag FROM rows ORDER BY id", error);
        while (sqlite3_step(statement) == SQLITE_ROW) tags.push_back(server::ColumnText(statement, 0));
        sqlite3_reset(statement);
        return tags;
    }

private:
    std::string path_;
    SqliteWriter writer_;
    std::thread holder_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false, released_ = false;
};

StorageStatus InsertTag(SqliteConnection& connection, const std::string& tag, std::string& error) {
    auto* statement = connection.Statement("INSERT INTO rows (tag) VALUES (?1)", error);
    if (!statement) return StorageStatus::Failed;
    server::BindText(statement, 1, tag);
    if (sqlite3_step(statement) != SQLITE_DONE) {
        error = connection.Error();
        return StorageStatus::Failed;
    }
    return StorageStatus::Ok;
}

TEST(SqliteWriteQueueTest, JobsRunInTheOrderTheyWereQueued) {
    servertest::ScratchDir dir;
    HeldWriter held(dir);
    held.Hold();
    constexpr int kJobs = 8;
    std::vector<std::thread> threads;
    std::vector<StorageStatus> statuses(kJobs, StorageStatus::Failed);
    for (int i = 0; i < kJobs; ++i) {
        threads.emplace_back([&, i] {
            std::string error;
            statuses[i] = held.Writer().Run(
                [&](SqliteConnection& c, std::string& e) { return InsertTag(c, "job" + std::to_string(i), e); }, error);
        });
        held.AwaitWaiting(static_cast<size_t>(i) + 1);
    }
    held.Release();
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(statuses, std::vector<StorageStatus>(kJobs, StorageStatus::Ok));
    std::vector<std::string> expected;
    for (int i = 0; i < kJobs; ++i) expected.push_back("job" + std::to_string(i));
    EXPECT_EQ(held.Tags(), expected);
}

// Three kinds of failure inside one shared transaction: a statement SQLite refuses, a job
// of several statements that fails halfway in its savepoint, and a refusal after a write
// in its savepoint. None takes the others' writes with it, and none leaves a trace.
TEST(SqliteWriteQueueTest, AFailedJobLeavesTheOthersOfItsTransactionAsTheyWere) {
    servertest::ScratchDir dir;
    HeldWriter held(dir);
    held.Hold();
    struct Case {
        const char* what;
        std::function<StorageStatus(SqliteConnection&, std::string&)> job;
        StorageStatus expected;
    };
    const std::vector<Case> cases = {
        {"a good write", [](SqliteConnection& c, std::string& e) { return InsertTag(c, "first", e); }, StorageStatus::Ok},
        {"a statement refused (a tag twice)",
         [](SqliteConnection& c, std::string& e) { return InsertTag(c, "first", e); }, StorageStatus::Failed},
        {"several statements failing halfway",
         [](SqliteConnection& c, std::string& e) {
             return SqliteWriter::Savepoint(c, [](SqliteConnection& inner, std::string& ie) {
                 if (InsertTag(inner, "half", ie) != StorageStatus::Ok) return StorageStatus::Failed;
                 return InsertTag(inner, "first", ie);
             }, e);
         },
         StorageStatus::Failed},
        {"a refusal after a write",
         [](SqliteConnection& c, std::string& e) {
             return SqliteWriter::Savepoint(c, [](SqliteConnection& inner, std::string& ie) {
                 return InsertTag(inner, "refused", ie) == StorageStatus::Ok ? StorageStatus::Conflict
                                                                             : StorageStatus::Failed;
             }, e);
         },
         StorageStatus::Conflict},
        {"a good write after them", [](SqliteConnection& c, std::string& e) { return InsertTag(c, "last", e); },
         StorageStatus::Ok},
    };
    std::vector<std::thread> threads;
    std::vector<StorageStatus> statuses(cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        threads.emplace_back([&, i] {
            std::string error;
            statuses[i] = held.Writer().Run(cases[i].job, error);
        });
        held.AwaitWaiting(i + 1);
    }
    held.Release();
    for (auto& thread : threads) thread.join();
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(statuses[i], cases[i].expected) << cases[i].what;
    EXPECT_EQ(held.Tags(), (std::vector<std::string>{"first", "last"}));
}

// Many writers on one device, through the queue: every reply tells the truth about what is
// stored, what one writer sees never goes back, and the maximum is what stays.
TEST(SqliteWriteQueueTest, RacingWritesOfOneDeviceKeepTheBestAndReplyWhatIsStored) {
    servertest::ScratchDir dir;
    server::SqliteStorage storage((dir.Path() / "service.sqlite").string(), 8);
    std::string error;
    ASSERT_EQ(storage.Prepare(error), StorageStatus::Ok) << error;
    ASSERT_EQ(storage.RegisterDevice("racer", server::HashToken("t"), error), StorageStatus::Ok) << error;

    constexpr int kThreads = 16, kWrites = 60;
    std::atomic<double> highest{0};
    std::atomic<int> problems{0};
    std::mutex problemMutex;
    std::string firstProblem;
    auto problem = [&](const std::string& what) {
        ++problems;
        std::lock_guard lock(problemMutex);
        if (firstProblem.empty()) firstProblem = what;
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(t);
            double seen = 0;
            // Not "T" + std::to_string(t): GCC 12 at -O3 sees a false -Wrestrict in that.
            const std::string name = std::string("T").append(std::to_string(t));
            for (int i = 0; i < kWrites; ++i) {
                // Distinct scores: thread t only writes scores of the form k * kThreads + t.
                const double score = std::uniform_int_distribution<int>(0, 10000)(random) * kThreads + t;
                double was = highest.load();
                while (score > was && !highest.compare_exchange_weak(was, score)) {
                }
                bool stored = false;
                server::StoredDocument best;
                std::string e;
                if (storage.KeepBest("leaderboard2", "racer", server::HashToken("t"), name, score, stored, best, e) !=
                    StorageStatus::Ok) {
                    problem("a write failed: " + e);
                    continue;
                }
                if (stored && (best.score != score || best.name != name)) {
                    problem("a stored write replied another document");
                }
                if (!stored && !(best.score > score)) problem("a write that lost replied a best no better than it");
                if (best.score < seen) problem("a later reply showed a lower best than an earlier one");
                seen = best.score;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(problems.load(), 0) << firstProblem;
    server::StoredDocument document;
    ASSERT_EQ(storage.Get("leaderboard2", "racer", document, error), StorageStatus::Ok) << error;
    EXPECT_EQ(document.score, highest.load());
    EXPECT_EQ(document.name, std::string("T").append(std::to_string(static_cast<long>(highest.load()) % kThreads)));
}

// The service killed while writes are in flight: every write it answered as stored is in
// the file afterwards. Each writer raises its own device's score by one each time, so a
// lost answered write shows as a score below the last one answered.
TEST(SqliteWriteQueueTest, AServiceKilledMidBatchKeepsEveryWriteItAnswered) {
    servertest::ScratchDir dir;
    const auto child = servertest::StartServiceBinary(
        dir.Path().string(), {"--writes-per-minute", "0", "--registrations-per-minute", "0", "--workers", "16"});
    ASSERT_GT(child.port, 0);
    constexpr int kWriters = 12;
    std::vector<std::string> tokens(kWriters);
    for (int w = 0; w < kWriters; ++w) {
        httplib::Client client("127.0.0.1", child.port);
        auto res = client.Post("/v1/devices", json{{"device", "crash" + std::to_string(w)}}.dump(), "application/json");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 201);
        tokens[w] = json::parse(res->body).at("token");
    }
    std::vector<int> answered(kWriters, 0);
    std::atomic<int> writes{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w) {
        threads.emplace_back([&, w] {
            httplib::Client client("127.0.0.1", child.port);
            client.set_read_timeout(5, 0);
            const httplib::Headers headers = {{"Authorization", "Bearer " + tokens[w]}};
            const std::string path = "/v1/collections/leaderboard2/documents/crash" + std::to_string(w);
            for (int score = 1; score <= 200; ++score) {
                auto res = client.Put(path, headers, json{{"name", "C"}, {"score", score}}.dump(), "application/json");
                if (!res) return;  // the service is gone
                if (res->status == 200 && json::parse(res->body).at("stored") == true) answered[w] = score;
                ++writes;
            }
        });
    }
    // Killed once writes are flowing, before the writers are done.
    while (writes.load() < kWriters * 20) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::kill(child.pid, SIGKILL);
    EXPECT_EQ(servertest::WaitExit(child.pid), 128 + SIGKILL);
    for (auto& thread : threads) thread.join();

    server::SqliteStorage storage((dir.Path() / "leaderboard-service.sqlite").string(), 1);
    int answeredWrites = 0;
    for (int w = 0; w < kWriters; ++w) {
        answeredWrites += answered[w];
        server::StoredDocument document;
        std::string error;
        const auto status = storage.Get("leaderboard2", "crash" + std::to_string(w), document, error);
        if (answered[w] == 0) continue;
        ASSERT_EQ(status, StorageStatus::Ok) << "crash" << w << ": " << error;
        EXPECT_GE(document.score, answered[w]) << "crash" << w << " lost a write it had been told was stored";
    }
    EXPECT_LT(answeredWrites, kWriters * 200) << "the kill came after every write: nothing was in flight";
}

}  // namespace
