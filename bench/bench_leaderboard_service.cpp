// The leaderboard service under load, on loopback, over a collection of 1,000,000
// documents: top-ten and rank latency and throughput with 64 concurrent readers, write throughput
// with 64 writers, and the service's peak memory, on SQLite and on PostgreSQL. Beside
// them, the same top-ten query sent straight to the database (libpq, as psql sends it;
// SQLite's C API), so that the service's own overhead shows.
//
// Not a Google Benchmark program: every figure needs the service running as a process of
// its own. Flags that tools/bench passes are ignored. COGNIFLUX_BENCH_SECONDS sets each
// phase's length (default 5).
#include <httplib.h>
#include <fcntl.h>
#include <libpq-fe.h>
#include <signal.h>
#include <sys/wait.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../tests/server/PostgresCluster.h"
#include "../tests/server/ServiceProcess.h"
#include "server/SqliteStorage.h"
#include "server/PostgresStorage.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;
constexpr int kDocuments = 1000000;
constexpr int kConcurrency = 64;

double Seconds() {
    const char* env = std::getenv("COGNIFLUX_BENCH_SECONDS");
    return env ? std::max(1.0, std::atof(env)) : 5.0;
}

struct Figures {
    long requests = 0;
    long failures = 0;
    double seconds = 0;
    double medianMs = 0, p99Ms = 0;
};

// Runs body(thread, client-or-connection index) in kConcurrency threads for the phase's
// length; body returns false on a failed request.
template <class Body>
Figures Load(Body body) {
    std::vector<std::vector<double>> latencies(kConcurrency);
    std::atomic<long> failures{0};
    const auto end = Clock::now() + std::chrono::duration<double>(Seconds());
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < kConcurrency; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(t);
            while (Clock::now() < end) {
                const auto before = Clock::now();
                if (!body(t, random)) ++failures;
                latencies[t].push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
            }
        });
    }
    for (auto& thread : threads) thread.join();
    Figures f;
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    f.requests = static_cast<long>(all.size());
    f.failures = failures;
    if (!all.empty()) {
        f.medianMs = all[all.size() / 2];
        f.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    }
    return f;
}

void Print(const std::string& what, const Figures& f) {
    std::printf("  %-44s %9.0f req/s   median %6.3f ms   p99 %7.3f ms   (%ld requests, %ld failed)\n", what.c_str(),
                f.requests / f.seconds, f.medianMs, f.p99Ms, f.requests, f.failures);
}

// Peak resident memory of a process, in MB.
double PeakMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

void StopService(const servertest::ServiceProcess& service) {
    ::kill(service.pid, SIGTERM);
    int status = 0;
    ::waitpid(service.pid, &status, 0);
}

void Exercise(const std::string& label, const std::vector<std::string>& serviceArgs) {
    std::vector<std::string> args = {"--workers", std::to_string(kConcurrency), "--writes-per-minute", "0",
                                     "--registrations-per-minute", "0"};
    args.insert(args.end(), serviceArgs.begin(), serviceArgs.end());
    const servertest::ServiceProcess service = servertest::StartService(std::move(args), true);
    if (service.port <= 0) {
        std::printf("  the service did not start\n");
        return;
    }
    std::vector<std::unique_ptr<httplib::Client>> clients;
    for (int i = 0; i < kConcurrency; ++i) {
        clients.push_back(std::make_unique<httplib::Client>("127.0.0.1", service.port));
        clients.back()->set_keep_alive(true);
        clients.back()->set_tcp_nodelay(true);
    }
    Print(label + ": top ten, 64 readers", Load([&](int t, std::mt19937&) {
              auto res = clients[t]->Get("/v1/collections/leaderboard2/top?limit=10");
              return res && res->status == 200;
          }));
    // The rank of a score anywhere in the table.
    Print(label + ": rank of a score, 64 readers", Load([&](int t, std::mt19937& random) {
              char query[96];
              std::snprintf(query, sizeof query, "/v1/collections/leaderboard2/rank?score=%.17g",
                            std::uniform_real_distribution<double>(0, 216)(random));
              auto res = clients[t]->Get(query);
              return res && res->status == 200;
          }));
    std::vector<std::string> tokens(kConcurrency);
    for (int t = 0; t < kConcurrency; ++t) {
        auto res = clients[t]->Post("/v1/devices", json{{"device", "bench-writer-" + std::to_string(t)}}.dump(),
                                    "application/json");
        if (res && res->status == 201) tokens[t] = json::parse(res->body).at("token");
    }
    Print(label + ": keep-best writes, 64 writers", Load([&](int t, std::mt19937& random) {
              const double score = std::uniform_real_distribution<double>(0, 216)(random);
              auto res = clients[t]->Put(("/v1/collections/leaderboard2/documents/bench-writer-" + std::to_string(t)).c_str(),
                                         {{"Authorization", "Bearer " + tokens[t]}},
                                         json{{"name", "Bench"}, {"score", score}}.dump(), "application/json");
              return res && res->status == 200;
          }));
    std::printf("  %-44s %9.1f MB\n", (label + ": service peak memory (VmHWM)").c_str(), PeakMegabytes(service.pid));
    clients.clear();
    StopService(service);
}

const char* kTopTen =
    "SELECT device_id, name, score FROM documents WHERE collection = 'leaderboard2' "
    "ORDER BY score DESC, written_us, device_id LIMIT 10";

void BenchSqlite() {
    char pattern[] = "/tmp/cf-bench-XXXXXX";
    if (!::mkdtemp(pattern)) return;
    const std::string dir = pattern, path = dir + "/leaderboard-service.sqlite";
    {
        server::SqliteStorage storage(path, 1);
        std::string error;
        storage.Prepare(error);
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO documents VALUES ('leaderboard2', ?1, ?2, ?3, ?4)", -1, &insert, nullptr);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> score(0, 216);
    for (int i = 0; i < kDocuments; ++i) {
        const std::string id = "device-" + std::to_string(i);
        sqlite3_bind_text(insert, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, ("Player " + std::to_string(i % 997)).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 3, score(random));
        sqlite3_bind_int64(insert, 4, i);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT; ANALYZE;", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    std::printf("SQLite, %d documents in leaderboard2\n", kDocuments);
    std::vector<sqlite3*> connections(kConcurrency);
    std::vector<sqlite3_stmt*> statements(kConcurrency);
    for (int i = 0; i < kConcurrency; ++i) {
        sqlite3_open_v2(path.c_str(), &connections[i], SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_prepare_v2(connections[i], kTopTen, -1, &statements[i], nullptr);
    }
    Print("direct C API: top ten, 64 readers", Load([&](int t, std::mt19937&) {
              int rows = 0;
              while (sqlite3_step(statements[t]) == SQLITE_ROW) ++rows;
              sqlite3_reset(statements[t]);
              return rows == 10;
          }));
    for (int i = 0; i < kConcurrency; ++i) {
        sqlite3_finalize(statements[i]);
        sqlite3_close(connections[i]);
    }
    Exercise("service", {"--data-dir", dir});
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

void BenchPostgres() {
    servertest::PostgresCluster cluster(/*durable=*/true);
    if (cluster.Url().empty()) {
        std::printf("PostgreSQL: skipped, %s\n", cluster.Reason().c_str());
        return;
    }
    {
        server::PostgresStorage storage(cluster.Url(), 1);
        std::string error;
        if (storage.Prepare(error) != server::StorageStatus::Ok) {
            std::printf("PostgreSQL: %s\n", error.c_str());
            return;
        }
    }
    const std::string fill =
        "INSERT INTO documents SELECT 'leaderboard2', 'device-' || g, 'Player ' || (g % 997), random() * 216, g "
        "FROM generate_series(1, " + std::to_string(kDocuments) + ") AS g";
    if (cluster.Psql("-c " + servertest::PostgresCluster::Quote(fill) + " -c 'VACUUM ANALYZE documents' >/dev/null") != 0) {
        std::printf("PostgreSQL: filling the table failed\n");
        return;
    }
    std::printf("PostgreSQL, %d documents in leaderboard2\n", kDocuments);
    // psql itself, one query at a time, with its own timing (the last of five runs).
    std::string args = "-o /dev/null -c '\\timing on'";
    for (int i = 0; i < 5; ++i) args += " -c " + servertest::PostgresCluster::Quote(kTopTen);
    const std::string timing = cluster.PsqlOutput(args);
    const auto last = timing.rfind("Time:");
    const std::string shown = last == std::string::npos ? "no timing line" : timing.substr(last, timing.find('\n', last) - last);
    std::printf("  %-44s %s\n", "psql top ten, one query (\\timing)", shown.c_str());
    std::vector<PGconn*> connections(kConcurrency);
    for (auto& c : connections) c = PQconnectdb(cluster.Url().c_str());
    Print("direct libpq (as psql): top ten, 64 readers", Load([&](int t, std::mt19937&) {
              PGresult* result = PQexec(connections[t], kTopTen);
              const bool ok = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 10;
              PQclear(result);
              return ok;
          }));
    for (auto& c : connections) PQfinish(c);
    Exercise("service", {"--postgres", cluster.Url()});
}

}  // namespace

int main() {
    std::printf("== leaderboard service, loopback, %d concurrent clients, %.0f s per phase\n", kConcurrency, Seconds());
    BenchSqlite();
    BenchPostgres();
    return 0;
}
