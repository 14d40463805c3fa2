#pragma once
// A private PostgreSQL server for one test process (or one benchmark): initdb into a
// temporary folder, then pg_ctl start on a Unix socket in that folder, so that it meets no
// other server and needs no free TCP port. As root it runs as the "postgres" user through
// runuser, since PostgreSQL refuses to run as root. Stopped and removed on destruction.
//
// When it cannot start (no PostgreSQL installed, no postgres user), Url() is "" and
// Reason() says why, so that a test can skip with that message.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace servertest {

class PostgresCluster {
public:
    // durable: fsync on, as a real server runs (benchmarks); tests run without it.
    explicit PostgresCluster(bool durable = false) : durable_(durable) { Start(); }
    ~PostgresCluster() {
        if (!url_.empty()) Shell(As() + Quote(bin_ + "/pg_ctl") + " -D " + Quote(data_) + " -m immediate -w stop >/dev/null 2>&1");
        if (!dir_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(dir_, ignored);
        }
    }
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // A libpq connection string for the cluster's "postgres" database.
    const std::string& Url() const { return url_; }
    // A new, empty database of the cluster; its connection string, or "" on failure.
    std::string NewDatabase() {
        if (url_.empty()) return "";
        const std::string name = "t" + std::to_string(++databases_);
        if (Psql("-c " + Quote("CREATE DATABASE " + name) + " >/dev/null 2>&1") != 0) return "";
        return "host=" + dir_ + " port=5432 user=postgres dbname=" + name;
    }
    const std::string& Reason() const { return reason_; }
    const std::string& BinDir() const { return bin_; }
    const std::string& SocketDir() const { return dir_; }
    // Runs psql on the cluster with these arguments; its exit code.
    int Psql(const std::string& args) const {
        return Shell(As() + Quote(bin_ + "/psql") + " -X -q -h " + Quote(dir_) + " -p 5432 -U postgres -d postgres " + args);
    }

    // The same, with its standard output.
    std::string PsqlOutput(const std::string& args) const {
        std::string out;
        const std::string command = As() + Quote(bin_ + "/psql") + " -X -q -h " + Quote(dir_) +
                                    " -p 5432 -U postgres -d postgres " + args + " 2>&1";
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
            ::pclose(pipe);
        }
        return out;
    }

    // What a command of PostgreSQL's is prefixed with. From "/": the postgres user may not be allowed into the test's own folder (a clone
    // under /root, say), and PostgreSQL's programs stop when they cannot read their cwd.
    std::string As() const { return ::geteuid() == 0 ? "cd / && runuser -u postgres -- " : ""; }

    static std::string Quote(const std::string& s) {
        std::string out = "'";
        for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    }

private:
    static int Shell(const std::string& command) {
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::string FindBinDir() {
        if (FILE* pipe = ::popen("pg_config --bindir 2>/dev/null", "r")) {
            char line[512] = {};
            const bool got = std::fgets(line, sizeof line, pipe) != nullptr;
            ::pclose(pipe);
            std::string dir = got ? line : "";
            while (!dir.empty() && (dir.back() == '\n' || dir.back() == ' ')) dir.pop_back();
            if (!dir.empty() && std::filesystem::exists(dir + "/initdb")) return dir;
        }
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
            if (std::filesystem::exists(entry.path() / "bin" / "initdb")) return (entry.path() / "bin").string();
        }
        return "";
    }

    void Start() {
        bin_ = FindBinDir();
        if (bin_.empty()) {
            reason_ = "PostgreSQL's initdb is not installed (tools/deps installs the postgresql package)";
            return;
        }
        if (::geteuid() == 0 && Shell("id -u postgres >/dev/null 2>&1") != 0) {
            reason_ = "running as root and there is no postgres user to run PostgreSQL as";
            return;
        }
        StopAbandoned();
        std::string pattern = "/tmp/cf-pg-" + std::to_string(::getpid()) + "-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            reason_ = "cannot make a temporary folder";
            return;
        }
        dir_ = pattern;
        data_ = dir_ + "/data";
        ::chmod(dir_.c_str(), 0755);
        if (::geteuid() == 0 && Shell("chown postgres " + Quote(dir_)) != 0) {
            reason_ = "cannot hand " + dir_ + " to the postgres user";
            return;
        }
        const std::string log = dir_ + "/server.log";
        if (Shell(As() + Quote(bin_ + "/initdb") + " -D " + Quote(data_) +
                  " -U postgres -A trust --no-sync -E UTF8 --locale=C >" + Quote(dir_ + "/initdb.log") + " 2>&1") != 0) {
            reason_ = "initdb failed: " + Tail(dir_ + "/initdb.log");
            return;
        }
        const std::string options = "-c listen_addresses='' -k " + dir_ + " -p 5432 -c max_connections=300" +
                                    std::string(durable_ ? "" : " -c fsync=off");
        if (Shell(As() + Quote(bin_ + "/pg_ctl") + " -D " + Quote(data_) + " -o " + Quote(options) + " -l " +
                  Quote(log) + " -w -t 60 start >/dev/null 2>&1") != 0) {
            reason_ = "pg_ctl start failed: " + Tail(log);
            return;
        }
        url_ = "host=" + dir_ + " port=5432 user=postgres dbname=postgres";
    }

    // A test process that crashed never ran its destructor: stop and remove the clusters
    // whose owning process (named in the folder) is gone.
    void StopAbandoned() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator("/tmp", ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("cf-pg-", 0) != 0) continue;
            const long owner = std::atol(name.c_str() + 6);
            if (owner <= 0 || ::kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH) continue;
            Shell(As() + Quote(bin_ + "/pg_ctl") + " -D " + Quote(entry.path().string() + "/data") +
                  " -m immediate -w stop >/dev/null 2>&1");
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }

    static std::string Tail(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::string all = text.str();
        return all.size() > 600 ? all.substr(all.size() - 600) : all;
    }

    std::string bin_, dir_, data_, url_, reason_;
    int databases_ = 0;
    bool durable_ = false;
};

}  // namespace servertest
