#pragma once
// The leaderboard service in the test process, on a loopback port of its own, over the
// storage a test names: "sqlite" (a file in a scratch folder) or "postgres" (a private
// cluster, PostgresCluster.h). Requests go through a plain HTTP client, as a game would.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/LeaderboardService.h"
#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"
#include "server/PostgresCluster.h"

namespace servertest {

// One cluster per test process, started on first use.
inline PostgresCluster& SharedCluster() {
    static PostgresCluster cluster;
    return cluster;
}

class RunningService {
public:
    // port 0: any free port.
    RunningService(std::unique_ptr<server::Storage> storage, server::ServiceOptions options, int port = 0)
        : storage_(std::move(storage)) {
        std::string error;
        prepared_ = storage_->Prepare(error) == server::StorageStatus::Ok;
        EXPECT_TRUE(prepared_) << error;
        service_ = std::make_unique<server::LeaderboardService>(*storage_, options, [this](const std::string& line) {
            std::lock_guard lock(logMutex_);
            log_.push_back(line);
        });
        EXPECT_TRUE(service_->Bind("127.0.0.1", port, error)) << error;
        thread_ = std::thread([this] { service_->Run(); });
    }
    ~RunningService() { Stop(); }

    void Stop() {
        if (!thread_.joinable()) return;
        service_->Stop();
        thread_.join();
    }

    int Port() const { return service_->Port(); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(Port()); }
    server::Storage& Storage() { return *storage_; }
    server::LeaderboardService& Service() { return *service_; }
    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", Port());
        client.set_connection_timeout(5, 0);
        client.set_read_timeout(10, 0);
        return client;
    }
    std::vector<std::string> Log() {
        std::lock_guard lock(logMutex_);
        return log_;
    }

private:
    std::unique_ptr<server::Storage> storage_;
    bool prepared_ = false;
    std::unique_ptr<server::LeaderboardService> service_;
    std::mutex logMutex_;
    std::vector<std::string> log_;
    std::thread thread_;
};

// A scratch folder for one test.
class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("cf-server-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Storage of the named kind; nullptr (with a skip reason) when PostgreSQL cannot start.
inline std::unique_ptr<server::Storage> MakeStorage(const std::string& kind, const ScratchDir& dir,
                                                    std::string& skipReason, size_t connections = 8) {
    if (kind == "sqlite") {
        return std::make_unique<server::SqliteStorage>((dir.Path() / "service.sqlite").string(), connections);
    }
    auto& cluster = SharedCluster();
    if (cluster.Url().empty()) {
        skipReason = "PostgreSQL could not be started: " + cluster.Reason();
        return nullptr;
    }
    const std::string url = cluster.NewDatabase();
    if (url.empty()) {
        skipReason = "PostgreSQL started but a database could not be created";
        return nullptr;
    }
    return std::make_unique<server::PostgresStorage>(url, connections);
}

}  // namespace servertest
