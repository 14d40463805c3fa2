// cogniflux-leaderboard: the online leaderboard service that the game's installations
// share. See `cogniflux-leaderboard --help`.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <sqlite3.h>

#include "server/LeaderboardService.h"
#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"

namespace {

// The defaults and ranges in this text are written by hand: a change to the option checks in main
// or to the defaults in ServiceOptions has to be made here as well.
const char* kUsage =
    "Usage: cogniflux-leaderboard [options]\n"
    "  --listen HOST:PORT       where to serve plain HTTP (default 127.0.0.1:8770; port 0: any free port)\n"
    "  --data-dir DIR           keep the SQLite database DIR/leaderboard-service.sqlite (default .)\n"
    "  --postgres URL           use this PostgreSQL database instead (libpq URL; put the password\n"
    "                           in PGPASSWORD or ~/.pgpass, not here)\n"
    "  --workers N              threads running requests (default 64)\n"
    "  --max-connections N      open connections in all (default 4096, fewer when the process may\n"
    "                           not open that many files)\n"
    "  --connections-per-address N   open connections from one address, an IPv6 one by its /64\n"
    "                           (default 64; the trusted proxy's are not limited)\n"
    "  --share-port             let other services listen on the same port (SO_REUSEPORT); all\n"
    "                           of them must serve one database, or the later ones refuse to start\n"
    "  --writes-per-minute N    writes allowed per device and per address (default 10; 0: no limit)\n"
    "  --registrations-per-minute N   new devices allowed per address (default 10; 0: no limit)\n"
    "  --rank-refresh-seconds N a rank may be up to N seconds old (default 5): the service keeps\n"
    "                           the scores in memory and reads them again before its copy is\n"
    "                           older; 0 reads them for every rank\n"
    "  --trusted-proxy ADDR     a reverse proxy's address: its X-Forwarded-For names the client\n"
    "  --log-requests           log every request answered (method, target, status, client);\n"
    "                           without it only refusals and failures are logged\n"
    "  --top-cache-ms N         answer a top list again for up to N ms without asking the database\n"
    "                           (default 1000; a write through this service that enters the list\n"
    "                           shows at once, one through another service on the database within\n"
    "                           N ms; 0: ask every time)\n"
    "  --help                   show this help\n"
    "Prints \"listening on HOST:PORT\" once it serves; SIGTERM or SIGINT finish the requests in\n"
    "flight and exit 0.\n";

// Held for the write alone. The time is stamped before it is taken, so lines from two threads may
// come out slightly out of order.
std::mutex logMutex;

// Runs on several threads (main, the watcher and whichever the service logs from), hence gmtime_r,
// which fills the caller's own struct, where gmtime would share one between them. Log lines go to
// stderr, which leaves stdout to the help text and the one line that announces the port.
void Log(const std::string& line) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::lock_guard lock(logMutex);
    std::fprintf(stderr, "%s %s\n", stamp, line.c_str());
}

// Accepts text only when the number takes up all of it: "12x" stops at the x and is refused, as
// are an empty string, "+5" and a number too large for int. "-1" parses and then fails against
// min. out may have been changed even when the result is false, so callers use it only after true.
bool ParseCount(const std::string& text, int& out, int min) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= min;
}

}  // namespace

// Reads the options, then sets up in an order that matters: signals are blocked before any thread
// exists, SQLite is configured before a storage is made, the database is prepared before the port
// is bound, and the watcher starts once nothing can return early any more. Exit code 2 means a bad
// command line, 1 a failure while starting or serving, 0 a normal stop or --help.
int main(int argc, char** argv) {
    std::string listen = "127.0.0.1:8770";
    std::string dataDir = ".";
    std::string postgres;
    server::ServiceOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and moves the loop's own i past it, so it
        // is not read again as an option. Whatever comes next is taken, even when it begins with
        // dashes: "--data-dir --workers" names a directory "--workers".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "cogniflux-leaderboard: %s needs a value\n%s", arg.c_str(), kUsage);
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        int number = 0;
        // Acts as soon as it is reached: a bad option before it has already ended the program with
        // 2, and those after it are never looked at.
        if (arg == "--help" || arg == "-h") {
            std::printf("%s", kUsage);
            return 0;
        } else if (arg == "--listen") {
            if (!value(listen)) return 2;
        } else if (arg == "--data-dir") {
            if (!value(dataDir)) return 2;
        } else if (arg == "--postgres") {
            if (!value(postgres)) return 2;
        } else if (arg == "--workers") {
            if (!value(text)) return 2;
            // The number goes into options only after its range check, so a refused value never
            // gets there. The other numeric options follow the same pattern.
            if (!ParseCount(text, number, 1) || number > 1024) {
                std::fprintf(stderr, "cogniflux-leaderboard: --workers must be from 1 to 1024\n");
                return 2;
            }
            options.workers = number;
        } else if (arg == "--writes-per-minute") {
            if (!value(text)) return 2;
            if (!ParseCount(text, number, 0)) {
                std::fprintf(stderr, "cogniflux-leaderboard: --writes-per-minute must be a whole number from 0\n");
                return 2;
            }
            options.writesPerMinute = number;
        } else if (arg == "--max-connections" || arg == "--connections-per-address") {
            if (!value(text)) return 2;
            if (!ParseCount(text, number, 1)) {
                std::fprintf(stderr, "cogniflux-leaderboard: %s must be a whole number from 1\n", arg.c_str());
                return 2;
            }
            (arg == "--max-connections" ? options.maxConnections : options.maxConnectionsPerAddress) =
                static_cast<size_t>(number);
        } else if (arg == "--top-cache-ms") {
            if (!value(text)) return 2;
            if (!ParseCount(text, number, 0) || number > 60000) {
                std::fprintf(stderr, "cogniflux-leaderboard: --top-cache-ms must be from 0 to 60000\n");
                return 2;
            }
            options.topCacheMilliseconds = number;
        } else if (arg == "--share-port") {
            options.sharePort = true;
        } else if (arg == "--log-requests") {
            options.logRequests = true;
        } else if (arg == "--trusted-proxy") {
            if (!value(options.trustedProxy)) return 2;
        } else if (arg == "--rank-refresh-seconds") {
            if (!value(text)) return 2;
            if (!ParseCount(text, number, 0) || number > 3600) {
                std::fprintf(stderr, "cogniflux-leaderboard: --rank-refresh-seconds must be a whole number from 0 to 3600\n");
                return 2;
            }
            options.rankRefreshSeconds = number;
        } else if (arg == "--registrations-per-minute") {
            if (!value(text)) return 2;
            if (!ParseCount(text, number, 0)) {
                std::fprintf(stderr, "cogniflux-leaderboard: --registrations-per-minute must be a whole number from 0\n");
                return 2;
            }
            options.registrationsPerMinute = number;
        } else {
            std::fprintf(stderr, "cogniflux-leaderboard: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    // The last colon splits host from port, so an IPv6 host may hold colons itself: "[::1]:8770"
    // gives "[::1]" and 8770.
    const auto colon = listen.rfind(':');
    int port = -1;
    if (colon == std::string::npos || !ParseCount(listen.substr(colon + 1), port, 0) || port > 65535) {
        std::fprintf(stderr, "cogniflux-leaderboard: --listen must be HOST:PORT\n");
        return 2;
    }
    std::string host = listen.substr(0, colon);
    // Brackets only set an IPv6 address apart from the port, so "[::1]" becomes "::1" for Bind.
    // The size check leaves a bare "[]" as it is.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);

    // Signals are taken by one watcher thread; every other thread, started below, inherits
    // the mask and never sees them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a connection the client has closed would otherwise end the whole process; with
    // the signal ignored, the write fails with EPIPE instead.
    signal(SIGPIPE, SIG_IGN);

    // Each connection is a descriptor: take all the system allows, and keep the limit of
    // connections under it, with room for the database's connections and the rest.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
        // Read back, because the raise may have been refused: the sum below needs the limit in
        // force.
        getrlimit(RLIMIT_NOFILE, &files);
        const rlim_t reserved = 2 * options.workers + 64;
        // Compared before subtracting, since rlim_t is unsigned and would wrap around to a huge
        // number. With 64 workers, 2 * 64 + 64 = 192 descriptors are set aside; a limit of 4096
        // files then leaves room for 3904 connections, and a higher setting is lowered to that.
        const size_t room = files.rlim_cur > reserved ? static_cast<size_t>(files.rlim_cur - reserved) : 16;
        if (options.maxConnections > room) {
            Log("at most " + std::to_string(room) + " connections: the process may open " +
                std::to_string(files.rlim_cur) + " files");
            options.maxConnections = room;
        }
    }

    // SQLite counts every allocation under one process-wide mutex unless told not to; with
    // a few dozen threads in queries at once that mutex, not the queries, sets the pace.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

    // One database connection per worker, so that no worker waits for another's.
    std::unique_ptr<server::Storage> storage;
    // SQLite accepts sqlite3_config only before it is initialized, so the call above has to stay
    // ahead of anything that opens a database. An empty --postgres value counts as none and
    // selects SQLite.
    if (!postgres.empty()) {
        storage = std::make_unique<server::PostgresStorage>(postgres, options.workers);
        // The URL stays out of the log, as a libpq URL can carry a password.
        Log("storage: PostgreSQL");
    } else {
        std::error_code ec;
        // The overload with an error_code does not throw when the directory cannot be made; one
        // that exists already is no error.
        std::filesystem::create_directories(dataDir, ec);
        const std::string path = (std::filesystem::path(dataDir) / "leaderboard-service.sqlite").string();
        storage = std::make_unique<server::SqliteStorage>(path, options.workers);
        Log("storage: SQLite " + path);
    }
    std::string error;
    if (storage->Prepare(error) != server::StorageStatus::Ok) {
        Log("cannot prepare the database: " + error);
        return 1;
    }

    // Declared after storage and therefore destroyed before it, so the storage outlives the
    // service that was given it.
    server::LeaderboardService service(*storage, options, Log);
    if (!service.Bind(host, port, error)) {
        Log(error);
        return 1;
    }
    // Started only after the last early return: leaving main with this thread unjoined would
    // terminate the process. It uses signals and service by reference, so it must be joined before
    // they go.
    std::thread watcher([&] {
        int received = 0;
        // A signal that came during startup was blocked and is still pending, so it is taken here
        // at once. Just one is taken: a second SIGINT or SIGTERM stays blocked and does not cut
        // short the requests being finished.
        sigwait(&signals, &received);
        Log(std::string("received ") + (received == SIGTERM ? "SIGTERM" : "SIGINT") +
            ", finishing the requests in flight");
        service.Stop();
    });
    // Port() rather than port, because with port 0 the system picks the number. The host is
    // printed without its brackets: "[::1]:8770" is announced as "::1:8770".
    std::printf("listening on %s:%d\n", host.c_str(), service.Port());
    // Into a pipe or file stdout is fully buffered, so without the flush a program waiting for
    // this line would not see it while the service runs.
    std::fflush(stdout);
    Log("listening on " + host + ":" + std::to_string(service.Port()));
    const bool served = service.Run();
    // Run also returns when the listening socket fails; wake the watcher in that case.
    pthread_kill(watcher.native_handle(), SIGTERM);
    // After a failed socket the log shows "received SIGTERM" too, from the wake above; the next
    // line tells the two endings apart. After a real signal the watcher is already past sigwait,
    // and the extra SIGTERM stays blocked.
    watcher.join();
    Log(served ? "stopped" : "the listening socket failed");
    return served ? 0 : 1;
}
