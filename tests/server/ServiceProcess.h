#pragma once
// The service binary (cogniflux-leaderboard) as a child process on a free loopback port.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace servertest {

struct ServiceProcess {
    pid_t pid = -1;
    int port = 0;  // 0 when it never said where it listens
};

// Starts the binary with --listen 127.0.0.1:0 and then args, and waits for its
// "listening on HOST:PORT" line; quiet sends its diagnostics to /dev/null. binary: another
// build of the service (a benchmark comparing two).
inline ServiceProcess StartService(std::vector<std::string> args, bool quiet = false,
                                   const std::string& binary = COGNIFLUX_LEADERBOARD_BINARY) {
    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        if (quiet) ::dup2(::open("/dev/null", O_WRONLY), 2);
        args.insert(args.begin(), {binary, "--listen", "127.0.0.1:0"});
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ServiceProcess child{pid, 0};
    std::string line;
    char c;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    const auto colon = line.rfind(':');
    if (line.rfind("listening on ", 0) == 0 && colon != std::string::npos) child.port = std::stoi(line.substr(colon + 1));
    return child;
}

// The same with --data-dir dataDir and then extra.
inline ServiceProcess StartServiceBinary(const std::string& dataDir, std::vector<std::string> extra = {}) {
    extra.insert(extra.begin(), {"--data-dir", dataDir});
    return StartService(std::move(extra));
}

// The exit status, or 128 + the signal that ended it.
inline int WaitExit(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace servertest
