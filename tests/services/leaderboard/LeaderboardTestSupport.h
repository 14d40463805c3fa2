/*
 * Lets tests treat asynchronous calls as if they were synchronous. The test thread binds itself as
 * the main thread, starts a request and pumps the queue in DrainUntil; Await builds on that, and
 * Put and Get build on Await. The fixture gives each test its own folder, database path and log
 * file, and the log is read back from disk as evidence. SetUp opens no database, so OpenDatabase
 * must be called before Put or Get.
 */
#pragma once
// Shared by the leaderboard tests: a scratch folder, the log captured to a file there, a
// database on the embedded backend, and waiting for asynchronous replies by draining the
// main-thread queue.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "services/leaderboard/DocumentDatabase.h"
#include "services/leaderboard/EmbeddedLeaderboardBackend.h"

namespace leaderboardtest {

// Drains the main-thread queue until done() holds; false after the time-out.
inline bool DrainUntil(const std::function<bool()>& done,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Draining comes before the test of done(), and the deadline after it, so a condition met
        // in the last round still counts and done() is asked at least once even with a zero
        // time-out.
        engine::MainThread::Drain();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Waits for task to finish (draining meanwhile) and hands it back.
template <class T>
services::Task<T> Await(services::Task<T> task) {
    // Completed includes failed, so callers check success themselves. EXPECT is used because the
    // ASSERT macros cannot return from a function that yields a value.
    EXPECT_TRUE(DrainUntil([&] { return task.IsCompleted(); })) << "no reply in time";
    return task;
}

class LeaderboardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id separates parallel runs and the counter separates tests within one
        // process, giving for example "cogniflux-leaderboard-4711-0-" followed by the test name.
        dir_ = std::filesystem::temp_directory_path() /
               ("cogniflux-leaderboard-" + std::to_string(::getpid()) + "-" +
                std::to_string(counter++) + "-" + info->name());
        std::filesystem::create_directories(dir_);
        dbPath_ = (dir_ / services::EmbeddedLeaderboardBackend::kFileName).string();
        logPath_ = (dir_ / "log.txt").string();
        engine::MainThread::BindToCurrentThread();
        // The queue outlives a single test, so callbacks left by an earlier one are discarded
        // here.
        engine::MainThread::Clear();
        engine::Log::SetQuiet(true);
        engine::Log::OpenFile(logPath_);
    }

    void TearDown() override {
        // The order matters: the database closes first, then what is still queued runs or is
        // dropped, and the log file is closed before its folder is removed.
        db_.reset();
        engine::MainThread::Drain();
        engine::MainThread::Clear();
        engine::Log::CloseFile();
        engine::Log::SetQuiet(false);
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing.
        std::filesystem::remove_all(dir_, ec);
    }

    // (Re)opens the database on a fresh embedded backend over path (default: dbPath_).
    services::DocumentDatabase& OpenDatabase(const std::string& path = "") {
        // Closes the old database before the new backend is created, so reopening the same path
        // never has two backends on one file.
        db_.reset();
        auto backend =
            std::make_unique<services::EmbeddedLeaderboardBackend>(path.empty() ? dbPath_ : path);
        // Taken before the move below hands ownership to the database. The pointer is valid only
        // while db_ lives.
        backend_ = backend.get();
        db_ = std::make_unique<services::DocumentDatabase>(std::move(backend));
        return *db_;
    }
    void CloseDatabase() {
        db_.reset();
        backend_ = nullptr;
    }

    std::string LogText() const {
        std::ifstream in(logPath_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Logged(const std::string& part) const { return LogText().find(part) != std::string::npos; }
    // Counts lines, not occurrences: a line holding part twice adds 1.
    int LinesContaining(const std::string& part) const {
        std::istringstream lines(LogText());
        int count = 0;
        for (std::string line; std::getline(lines, line);)
            count += line.find(part) != std::string::npos;
        return count;
    }

    // Synchronous helpers over the asynchronous client.
    void Put(const std::string& collection, const std::string& id,
             const services::FieldMap& fields) {
        auto task = Await(db_->Collection(collection).Document(id).SetAsync(fields));
        // A failed ASSERT leaves only Put; the calling test carries on.
        ASSERT_TRUE(task.IsSuccessful()) << task.Error();
    }
    services::DocumentSnapshot Get(const std::string& collection, const std::string& id) {
        auto task = Await(db_->Collection(collection).Document(id).GetSnapshotAsync());
        EXPECT_TRUE(task.IsSuccessful()) << task.Error();
        return task.Result();
    }

    std::filesystem::path dir_;
    std::string dbPath_;
    std::string logPath_;
    std::unique_ptr<services::DocumentDatabase> db_;
    services::EmbeddedLeaderboardBackend* backend_ = nullptr;
};

}  // namespace leaderboardtest
