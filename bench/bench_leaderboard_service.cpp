// The leaderboard service under load, on loopback, over 1,000,000 registered devices with a
// document each in leaderboard2, on SQLite and on PostgreSQL, at 64 clients:
//   - the database alone, with prepared statements: the top-ten query in a loop of the C
//     API on 64 SQLite connections, and pgbench -M prepared on the same query;
//   - the service: the top ten; writes to random devices, of which a stated share raises
//     the stored best (the share that was stored is counted from the replies); the hot
//     case, 64 writers rewriting 64 documents with scores that seldom beat them; a 90/10
//     mix of reads and random writes; the rank of a score anywhere in the table; and the
//     service's peak memory.
// Device i holds the score Base(i) and is written with the token "bench-token-i";
// bench/leaderboard-load.lua makes the same requests for wrk.
//
// Not a Google Benchmark program: every figure needs the service running as a process of
// its own. Flags that tools/bench passes are ignored. Options:
//   --wrk            the service's figures from wrk (bench/leaderboard-load.lua), 60 s a phase
//   --seconds N      each phase's length (default 5, or COGNIFLUX_BENCH_SECONDS)
//   --engine E       sqlite or postgres only
//   --service PATH   another build of cogniflux-leaderboard (to compare one with another)
//   --raise F        the share of random writes that raise the stored best (default 0.3)
//   --phases LIST    some of top,random,hot,mix,rank,storage (default all)
//   --service-arg A  passed on to the service (repeatable)
//   --sqlite-copy F  fill the SQLite database once into F and copy it from there after
//
// Sections: options and figures; filling the databases; the service's phases (own
// clients or wrk); the engines.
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
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../tests/server/PostgresCluster.h"
#include "../tests/server/ServiceProcess.h"
#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"
#include "server/Tokens.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;
constexpr int kDocuments = 1000000;
constexpr int kConcurrency = 64;
constexpr int kHotDevices = 64;

struct Options {
    bool wrk = false;
    double seconds = 5;
    std::string engine;  // "" for both
    std::string service = COGNIFLUX_LEADERBOARD_BINARY;
    double raise = 0.3;
    std::string phases = "top,random,hot,mix,rank,storage";
    std::vector<std::string> serviceArgs;
    std::string sqliteCopy;
    bool Phase(const std::string& name) const { return ("," + phases + ",").find("," + name + ",") != std::string::npos; }
};
Options options;
long fillEpoch = 0;  // when the documents were filled: raising scores grow from it

// The score device i was filled with (leaderboard-load.lua has the same).
double Base(long i) { return static_cast<double>((i * 2654435761L) % 1000003L) / 10000.0; }

struct Figures {
    long requests = 0;
    long failures = 0;
    double seconds = 0;
    double medianMs = 0, p99Ms = 0, maxMs = 0;
    long puts = 0, stored = 0;  // writes answered 200, and how many of them were stored
};

void Print(const std::string& what, const Figures& f) {
    std::printf("  %-46s %9.0f req/s   median %7.3f ms   p99 %8.3f ms   max %8.1f ms   (%ld requests, %ld failed",
                what.c_str(), f.requests / f.seconds, f.medianMs, f.p99Ms, f.maxMs, f.requests, f.failures);
    if (f.puts > 0) std::printf("; %.1f %% of %ld writes stored", 100.0 * f.stored / f.puts, f.puts);
    std::printf(")\n");
    std::fflush(stdout);
}

double LoadAverage() {
    double one = 0;
    std::ifstream("/proc/loadavg") >> one;
    return one;
}

// Runs body(thread, random) in kConcurrency threads for the phase's length; body returns
// false on a failed request and may count writes in f.
template <class Body>
Figures Load(Body body) {
    std::vector<std::vector<double>> latencies(kConcurrency);
    std::atomic<long> failures{0}, puts{0}, stored{0};
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(options.seconds);
    std::vector<std::thread> threads;
    for (int t = 0; t < kConcurrency; ++t) {
        threads.emplace_back([&, t] {
            std::mt19937 random(t);
            long myPuts = 0, myStored = 0;
            while (Clock::now() < end) {
                const auto before = Clock::now();
                if (!body(t, random, myPuts, myStored)) ++failures;
                latencies[t].push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
            }
            puts += myPuts;
            stored += myStored;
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
    f.puts = puts;
    f.stored = stored;
    if (!all.empty()) {
        f.medianMs = all[all.size() / 2];
        f.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
        f.maxMs = all.back();
    }
    return f;
}

std::string Run(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[1024];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    return out;
}

// ---- Filling the databases ----

const char* kTopTen =
    "SELECT device_id, name, score FROM documents WHERE collection = 'leaderboard2' "
    "ORDER BY score DESC, written_us, device_id LIMIT 10";

bool FillSqlite(const std::string& path) {
    {
        server::SqliteStorage storage(path, 1);
        std::string error;
        if (storage.Prepare(error) != server::StorageStatus::Ok) {
            std::printf("SQLite: %s\n", error.c_str());
            return false;
        }
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* device = nullptr;
    sqlite3_stmt* document = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO devices VALUES (?1, ?2, 0)", -1, &device, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO documents VALUES ('leaderboard2', ?1, ?2, ?3, ?4)", -1, &document, nullptr);
    for (long i = 1; i <= kDocuments; ++i) {
        const std::string id = "device-" + std::to_string(i);
        const std::string hash = server::HashToken("bench-token-" + std::to_string(i));
        const std::string name = "Player " + std::to_string(i % 997);
        sqlite3_bind_text(device, 1, id.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(device, 2, hash.c_str(), -1, SQLITE_STATIC);
        sqlite3_step(device);
        sqlite3_reset(device);
        sqlite3_bind_text(document, 1, id.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(document, 2, name.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_double(document, 3, Base(i));
        sqlite3_bind_int64(document, 4, i);
        sqlite3_step(document);
        sqlite3_reset(document);
    }
    sqlite3_finalize(device);
    sqlite3_finalize(document);
    // The fill went to the log: copied into the database now, so that no run begins with it.
    const bool ok =
        sqlite3_exec(db, "COMMIT; ANALYZE; PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    fillEpoch = std::time(nullptr);
    return ok;
}

bool FillPostgres(servertest::PostgresCluster& cluster) {
    server::PostgresStorage storage(cluster.Url(), 1);
    std::string error;
    if (storage.Prepare(error) != server::StorageStatus::Ok) {
        std::printf("PostgreSQL: %s\n", error.c_str());
        return false;
    }
    const std::string n = std::to_string(kDocuments);
    const std::string devices =
        "INSERT INTO devices SELECT 'device-' || g, encode(sha256(convert_to('bench-token-' || g, 'UTF8')), 'hex'), 0 "
        "FROM generate_series(1, " + n + ") AS g";
    const std::string documents =
        "INSERT INTO documents SELECT 'leaderboard2', 'device-' || g, 'Player ' || (g % 997), "
        "((g::bigint * 2654435761) % 1000003) / 10000.0, g FROM generate_series(1, " + n + ") AS g";
    if (cluster.Psql("-c " + servertest::PostgresCluster::Quote(devices) + " -c " +
                     servertest::PostgresCluster::Quote(documents) + " -c 'VACUUM ANALYZE' -c CHECKPOINT >/dev/null") != 0) {
        std::printf("PostgreSQL: filling the tables failed\n");
        return false;
    }
    fillEpoch = std::time(nullptr);
    return true;
}

// ---- The service's phases ----

std::string PutPath(long device) { return "/v1/collections/leaderboard2/documents/device-" + std::to_string(device); }

// A random device's write, raising its best with the chosen probability (as the wrk script).
std::pair<long, double> RandomWrite(std::mt19937& random, long& counter) {
    const long device = std::uniform_int_distribution<long>(1, kDocuments)(random);
    const double u = std::uniform_real_distribution<double>(0, 1)(random);
    ++counter;
    if (u < options.raise) {
        return {device, Base(device) + 1 + 0.05 * static_cast<double>(std::time(nullptr) - fillEpoch) + counter * 1e-9};
    }
    return {device, Base(device) * std::uniform_real_distribution<double>(0, 0.999)(random)};
}

Figures Wrk(const std::string& mode, int port) {
    const std::string script = COGNIFLUX_BENCH_DIR "/leaderboard-load.lua";
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.0fs", options.seconds);
    const std::string command = "wrk -t8 -c" + std::to_string(kConcurrency) + " -d" + seconds + " -s " +
                                servertest::PostgresCluster::Quote(script) + " http://127.0.0.1:" +
                                std::to_string(port) + " -- " + mode + " " + std::to_string(kDocuments) + " " +
                                std::to_string(options.raise) + " " + std::to_string(fillEpoch) + " 2>&1";
    const std::string out = Run(command);
    Figures f;
    const auto at = out.find("RESULT ");
    if (at == std::string::npos) {
        std::printf("  wrk gave no result: %s\n", out.substr(0, 400).c_str());
        return f;
    }
    for (const char* note : {"first refusal: ", "socket errors: "}) {
        const auto line = out.find(note);
        if (line != std::string::npos) std::printf("  wrk: %s\n", out.substr(line, out.find('\n', line) - line).c_str());
    }
    std::map<std::string, double> values;
    std::istringstream fields(out.substr(at + 7, out.find('\n', at) - at - 7));
    for (std::string field; fields >> field;) {
        const auto eq = field.find('=');
        if (eq != std::string::npos) values[field.substr(0, eq)] = std::atof(field.c_str() + eq + 1);
    }
    f.requests = static_cast<long>(values["requests"]);
    f.seconds = std::max(values["seconds"], 1e-9);
    f.medianMs = values["p50_ms"];
    f.p99Ms = values["p99_ms"];
    f.maxMs = values["max_ms"];
    f.puts = static_cast<long>(values["puts"]);
    f.stored = static_cast<long>(values["stored"]);
    f.failures = static_cast<long>(values["non200"] + values["errors"]);
    return f;
}

// A figure of /proc/PID/status (VmHWM: peak resident; RssAnon: the process's own memory,
// without the pages of files it maps), in MB.
double StatusMegabytes(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) / 1024.0;
    }
    return 0;
}

void Exercise(const std::vector<std::string>& storageArgs) {
    std::vector<std::string> args = {"--writes-per-minute", "0", "--registrations-per-minute", "0"};
    args.insert(args.end(), storageArgs.begin(), storageArgs.end());
    args.insert(args.end(), options.serviceArgs.begin(), options.serviceArgs.end());
    const servertest::ServiceProcess service = servertest::StartService(std::move(args), true, options.service);
    if (service.port <= 0) {
        std::printf("  the service did not start\n");
        return;
    }
    const std::string how = options.wrk ? "wrk" : "own clients";
    std::vector<std::unique_ptr<httplib::Client>> clients;
    for (int i = 0; i < kConcurrency; ++i) {
        clients.push_back(std::make_unique<httplib::Client>("127.0.0.1", service.port));
        clients.back()->set_keep_alive(true);
        clients.back()->set_tcp_nodelay(true);
    }
    auto put = [&](int t, long device, double score, long& puts, long& stored) {
        auto res = clients[t]->Put(PutPath(device), {{"Authorization", "Bearer bench-token-" + std::to_string(device)}},
                                   json{{"name", "Bench"}, {"score", score}}.dump(), "application/json");
        if (!res || res->status != 200) return false;
        ++puts;
        if (res->body.find("\"stored\":true") != std::string::npos) ++stored;
        return true;
    };
    auto top = [&](int t) {
        auto res = clients[t]->Get("/v1/collections/leaderboard2/top?limit=10");
        return res && res->status == 200;
    };
    auto phase = [&](const std::string& mode, const std::string& label, auto body) {
        if (!options.Phase(mode)) return;
        const double load = LoadAverage();
        const Figures f = options.wrk ? Wrk(mode, service.port) : Load(body);
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, " [%s, load %.1f]", how.c_str(), load);
        Print("service: " + label + suffix, f);
    };
    phase("top", "top ten", [&](int t, std::mt19937&, long&, long&) { return top(t); });
    char raising[64];
    std::snprintf(raising, sizeof raising, "random writes, %.0f %% raising", options.raise * 100);
    phase("random", raising, [&](int t, std::mt19937& random, long& puts, long& stored) {
        static thread_local long counter = 0;
        const auto [device, score] = RandomWrite(random, counter);
        return put(t, device, score, puts, stored);
    });
    phase("hot", "hot writes, 64 own documents", [&](int t, std::mt19937& random, long& puts, long& stored) {
        return put(t, t % kHotDevices + 1, std::uniform_real_distribution<double>(0, 216)(random), puts, stored);
    });
    phase("mix", "mix, 90 % top ten / 10 % random writes", [&](int t, std::mt19937& random, long& puts, long& stored) {
        static thread_local long counter = 0;
        if (std::uniform_real_distribution<double>(0, 1)(random) < 0.9) return top(t);
        const auto [device, score] = RandomWrite(random, counter);
        return put(t, device, score, puts, stored);
    });
    // The rank of a score anywhere in the table (the load script has no rank requests).
    if (!options.wrk) {
        phase("rank", "rank of a score", [&](int t, std::mt19937& random, long&, long&) {
            char query[96];
            std::snprintf(query, sizeof query, "/v1/collections/leaderboard2/rank?score=%.17g",
                          std::uniform_real_distribution<double>(0, 216)(random));
            auto res = clients[t]->Get(query);
            return res && res->status == 200;
        });
    }
    // Every SQLite connection maps the file on its own, and the kernel counts a page once
    // per mapping: the peak overstates what the file's pages take, and the process's own
    // memory is the anonymous part.
    std::printf("  %-46s %9.1f MB (now: own memory %.1f MB, mapped file pages, shared with the page cache, %.1f MB)\n",
                "service: peak memory (VmHWM)", StatusMegabytes(service.pid, "VmHWM"),
                StatusMegabytes(service.pid, "RssAnon"), StatusMegabytes(service.pid, "RssFile"));
    clients.clear();
    ::kill(service.pid, SIGTERM);
    servertest::WaitExit(service.pid);
}

// ---- The engines ----

void BenchSqlite() {
    char pattern[] = "/tmp/cf-bench-XXXXXX";
    if (!::mkdtemp(pattern)) return;
    const std::string dir = pattern, path = dir + "/leaderboard-service.sqlite";
    bool filled = false;
    std::error_code ec;
    if (!options.sqliteCopy.empty() && std::filesystem::exists(options.sqliteCopy)) {
        filled = std::filesystem::copy_file(options.sqliteCopy, path, ec);
        fillEpoch = std::time(nullptr);
    } else {
        filled = FillSqlite(path);
        if (filled && !options.sqliteCopy.empty()) std::filesystem::copy_file(path, options.sqliteCopy, ec);
    }
    if (filled) {
        std::printf("SQLite, %d devices with a document each in leaderboard2\n", kDocuments);
        std::vector<sqlite3*> connections(kConcurrency);
        std::vector<sqlite3_stmt*> statements(kConcurrency);
        for (int i = 0; i < kConcurrency; ++i) {
            sqlite3_open_v2(path.c_str(), &connections[i], SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
            sqlite3_prepare_v2(connections[i], kTopTen, -1, &statements[i], nullptr);
        }
        const double load = LoadAverage();
        const Figures direct = Load([&](int t, std::mt19937&, long&, long&) {
            int rows = 0;
            while (sqlite3_step(statements[t]) == SQLITE_ROW) ++rows;
            sqlite3_reset(statements[t]);
            return rows == 10;
        });
        char label[96];
        std::snprintf(label, sizeof label, "direct, prepared: top ten, 64 threads [load %.1f]", load);
        Print(label, direct);
        for (int i = 0; i < kConcurrency; ++i) {
            sqlite3_finalize(statements[i]);
            sqlite3_close(connections[i]);
        }
        if (options.Phase("storage")) {
            // The storage layer alone, as the service calls it, without HTTP: what its
            // writes cost with nothing in front of them.
            server::SqliteStorage storage(path, kConcurrency);
            const double storageLoad = LoadAverage();
            const Figures f = Load([&](int, std::mt19937& random, long& puts, long& stored) {
                static thread_local long counter = 0;
                const auto [device, score] = RandomWrite(random, counter);
                std::string error;
                const std::string id = "device-" + std::to_string(device);
                const std::string hash = server::HashToken("bench-token-" + std::to_string(device));
                bool wasStored = false;
                server::StoredDocument best;
                if (storage.KeepBest("leaderboard2", id, hash, "Bench", score, wasStored, best, error) !=
                    server::StorageStatus::Ok) {
                    return false;
                }
                ++puts;
                stored += wasStored;
                return true;
            });
            std::snprintf(label, sizeof label, "storage alone: random writes, 64 threads [load %.1f]", storageLoad);
            Print(label, f);
        }
        Exercise({"--data-dir", dir});
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

// pgbench -M prepared with a script, on the cluster at 64 clients for the phase's length;
// the latencies from its per-transaction log (which reads its clock once per round of its
// clients: latencies under a millisecond come out coarse, down to 0).
Figures Pgbench(servertest::PostgresCluster& cluster, const std::string& name, const std::string& script,
                const std::string& extra = "") {
    const std::string file = cluster.SocketDir() + "/" + name + ".sql";
    const std::string logs = cluster.SocketDir() + "/log-" + name;
    std::ofstream(file) << script;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.0f", std::max(1.0, options.seconds));
    const std::string out = Run(cluster.As() + servertest::PostgresCluster::Quote(cluster.BinDir() + "/pgbench") +
                                " -n -M prepared -c " + std::to_string(kConcurrency) + " -j 8 -T " + seconds +
                                " -l --log-prefix=" + servertest::PostgresCluster::Quote(logs) + " " + extra + " -f " +
                                servertest::PostgresCluster::Quote(file) + " -h " +
                                servertest::PostgresCluster::Quote(cluster.SocketDir()) +
                                " -p 5432 -U postgres postgres 2>&1");
    Figures f;
    f.seconds = std::max(1.0, options.seconds);
    const auto failed = out.find("number of failed transactions: ");
    if (failed != std::string::npos) f.failures = std::atol(out.c_str() + failed + 31);
    std::vector<double> all;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(cluster.SocketDir(), ec)) {
        if (entry.path().filename().string().rfind("log-" + name, 0) != 0) continue;
        std::ifstream log(entry.path());
        long client, transaction, micros;
        std::string rest;
        while (log >> client >> transaction >> micros && std::getline(log, rest)) all.push_back(micros / 1000.0);
        std::filesystem::remove(entry.path(), ec);
    }
    if (all.empty()) {
        std::printf("  pgbench gave no figure: %s\n", out.substr(0, 300).c_str());
        return f;
    }
    std::sort(all.begin(), all.end());
    f.requests = static_cast<long>(all.size());
    f.medianMs = all[all.size() / 2];
    f.p99Ms = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    f.maxMs = all.back();
    return f;
}

void BenchPostgres() {
    servertest::PostgresCluster cluster(/*durable=*/true);
    if (cluster.Url().empty()) {
        std::printf("PostgreSQL: skipped, %s\n", cluster.Reason().c_str());
        return;
    }
    if (!FillPostgres(cluster)) return;
    std::printf("PostgreSQL, %d devices with a document each in leaderboard2\n", kDocuments);
    char label[96];
    std::snprintf(label, sizeof label, "pgbench -M prepared: top ten, 64 clients [load %.1f]", LoadAverage());
    Print(label, Pgbench(cluster, "top-ten", std::string(kTopTen) + ";\n"));
    if (options.Phase("random")) {
        // The service's two statements for a write, with the same scores as its random
        // writes: the token's device, then the keep-best upsert.
        char raise[32];
        std::snprintf(raise, sizeof raise, "%d", static_cast<int>(options.raise * 1000));
        const std::string script =
            "\\set d random(1, " + std::to_string(kDocuments) + ")\n"
            "\\set r random(0, 999)\n"
            "\\set base (:d * 2654435761) % 1000003\n"
            "SELECT device_id FROM devices WHERE token_hash = encode(sha256(convert_to('bench-token-' || :d, 'UTF8')), 'hex');\n"
            "INSERT INTO documents (collection, device_id, name, score, written_us) "
            "SELECT 'leaderboard2', 'device-' || :d, 'Bench', CASE WHEN :r < " + std::string(raise) +
            " THEN :base / 10000.0 + 1 + 0.05 * (extract(epoch FROM clock_timestamp()) - :epoch) "
            "ELSE :base / 10000.0 * random() * 0.999 END, (extract(epoch FROM clock_timestamp()) * 1000000)::bigint "
            "WHERE EXISTS (SELECT 1 FROM devices WHERE device_id = 'device-' || :d FOR SHARE) "
            "ON CONFLICT (collection, device_id) DO UPDATE SET name = EXCLUDED.name, score = EXCLUDED.score, "
            "written_us = EXCLUDED.written_us WHERE documents.score < EXCLUDED.score;\n";
        std::snprintf(label, sizeof label, "pgbench -M prepared: random writes, 64 clients [load %.1f]", LoadAverage());
        Print(label, Pgbench(cluster, "random-writes", script, "-D epoch=" + std::to_string(fillEpoch)));
    }
    Exercise({"--postgres", cluster.Url()});
}

}  // namespace

int main(int argc, char** argv) {
    // As the service does: SQLite's count of allocations takes one process-wide mutex.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    if (const char* env = std::getenv("COGNIFLUX_BENCH_SECONDS")) options.seconds = std::max(1.0, std::atof(env));
    bool secondsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--wrk") {
            options.wrk = true;
        } else if (arg == "--seconds" && hasValue) {
            options.seconds = std::max(1.0, std::atof(argv[++i]));
            secondsGiven = true;
        } else if (arg == "--engine" && hasValue) {
            options.engine = argv[++i];
        } else if (arg == "--service" && hasValue) {
            options.service = argv[++i];
        } else if (arg == "--raise" && hasValue) {
            options.raise = std::atof(argv[++i]);
        } else if (arg == "--phases" && hasValue) {
            options.phases = argv[++i];
        } else if (arg == "--sqlite-copy" && hasValue) {
            options.sqliteCopy = argv[++i];
        } else if (arg == "--service-arg" && hasValue) {
            options.serviceArgs.push_back(argv[++i]);
        }  // anything else is a Google Benchmark flag from tools/bench
    }
    if (options.wrk && !secondsGiven) options.seconds = 60;
    if (options.wrk && Run("command -v wrk").empty()) {
        std::printf("wrk is not installed (apt-get install wrk)\n");
        return 1;
    }
    std::printf("== leaderboard service, loopback, %d clients, %.0f s a phase, %u cores, service %s\n", kConcurrency,
                options.seconds, std::thread::hardware_concurrency(), options.service.c_str());
    if (options.engine.empty() || options.engine == "sqlite") BenchSqlite();
    if (options.engine.empty() || options.engine == "postgres") BenchPostgres();
    return 0;
}
