// Figures of the whole program, measured from outside: start-up to the first drawn frame,
// resident memory 3 s after start, the CPU an idle menu uses, the wake-ups of every
// thread on an idle menu with the sound device open and on a puzzle waiting for its
// answer, and the peak memory of an autoplayed IQ test.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Each benchmark starts the real program in a child process with its own data directory, then
// reads figures from /proc, from the child's log or from wait4. The name and this process's pid
// make the path, so later iterations get the same one, and it is emptied first to keep saved data
// from carrying over. A child must be sampled while it still runs and reaped afterwards.
std::string FreshDir(const char* name) {
    fs::path dir = fs::temp_directory_path() / ("cogniflux-bench-" + std::string(name) + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

// Without a display the game draws on SDL's dummy video driver; with one (":N"), in a real
// X window there.
pid_t Spawn(const std::vector<std::string>& args, const std::string& logPath, const std::string& display = "") {
    pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (display.empty()) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
            setenv("DISPLAY", display.c_str(), 1);
        }
        FILE* log = std::fopen(logPath.c_str(), "w");
        if (log) {
            dup2(fileno(log), STDERR_FILENO);
            dup2(fileno(log), STDOUT_FILENO);
        }
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

long StatusKb(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        // The field must start the line and include its colon. For "VmRSS:   51200 kB", atol skips
        // the blanks, stops after the digits and gives 51200.
        if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
    }
    return -1;
}

double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), {});
    // The program name stands in parentheses and may itself hold spaces or a ')', so splitting
    // starts after the last one. Skipping two characters makes the process state fields[0].
    auto close = all.rfind(')');
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    std::vector<std::string> fields;
    while (rest >> field) fields.push_back(field);
    // utime and stime are fields 14 and 15 of the whole line, 12 and 13 after the name.
    return (std::atof(fields[11].c_str()) + std::atof(fields[12].c_str())) / double(sysconf(_SC_CLK_TCK));
}

// Every thread of the process: context switches (voluntary and involuntary: each time a
// thread stopped running, so each wake-up) and CPU nanoseconds.
struct ThreadCounts {
    long long wakeUps = 0, mainWakeUps = 0;
    double cpuSeconds = 0;
};

ThreadCounts CountThreads(pid_t pid) {
    ThreadCounts counts;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return counts;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        const std::string task = tasks + "/" + entry->d_name;
        std::ifstream status(task + "/status");
        std::string line;
        long long switches = 0;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
                switches += std::atoll(line.c_str() + line.find(':') + 1);
            }
        }
        std::ifstream schedstat(task + "/schedstat");
        double ns = 0;
        schedstat >> ns;
        counts.wakeUps += switches;
        if (std::to_string(pid) == entry->d_name) counts.mainWakeUps += switches;
        counts.cpuSeconds += ns / 1e9;
    }
    closedir(dir);
    return counts;
}

// A private Xvfb display for as long as it lives. SDL's dummy video driver cannot wait for
// events (it looks for them every millisecond), so wake-ups are counted in a real window.
class PrivateDisplay {
public:
    PrivateDisplay() {
        int number = 90;
        while (fs::exists("/tmp/.X11-unix/X" + std::to_string(number)) || fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
            ++number;
        }
        name_ = ":" + std::to_string(number);
        pid_ = fork();
        if (pid_ == 0) {
            std::freopen("/dev/null", "w", stderr);
            execlp("Xvfb", "Xvfb", name_.c_str(), "-screen", "0", "1400x800x24", "-nolisten", "tcp", "-br", static_cast<char*>(nullptr));
            _exit(127);
        }
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        for (int i = 0; i < 50 && !fs::exists(socket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!fs::exists(socket)) name_.clear();
    }
    ~PrivateDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    // Empty when Xvfb could not start.
    const std::string& name() const { return name_; }

private:
    std::string name_;
    pid_t pid_ = -1;
};

// Samples a running game for `seconds` and sets the counters a second.
void SampleThreads(benchmark::State& state, pid_t pid, int seconds) {
    const ThreadCounts before = CountThreads(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const ThreadCounts after = CountThreads(pid);
    state.counters["wake_ups_per_s"] = double(after.wakeUps - before.wakeUps) / seconds;
    state.counters["main_thread_wake_ups_per_s"] = double(after.mainWakeUps - before.mainWakeUps) / seconds;
    state.counters["cpu_percent"] = (after.cpuSeconds - before.cpuSeconds) / seconds * 100.0;
}

void WriteFile(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A data folder in which the privacy question is answered, so the menu comes up bare.
std::string AnsweredDataFolder(const char* name) {
    std::string dir = FreshDir(name);
    WriteFile(dir + "/answer.txt", "wait 1\nclick ConsentDialog/panel/btnAccept\nwait 0.5\nquit\n");
    pid_t pid = Spawn({COGNIFLUX_BINARY, "--data-dir", dir, "--seed", "1", "--script", dir + "/answer.txt", "--max-seconds", "20"},
                      dir + "/answer.out");
    waitpid(pid, nullptr, 0);
    return dir;
}

// The idle menu in a real window with SDL's dummy sound device open (it runs like a card),
// music off (Arg 0: nothing plays, the device sleeps) or on (Arg 1: the music plays).
void BM_IdleMenuWakeUps(benchmark::State& state) {
    const bool music = state.range(0) != 0;
    PrivateDisplay display;
    if (display.name().empty()) {
        state.SkipWithError("needs Xvfb (tools/deps measure)");
        return;
    }
    for (auto _ : state) {
        std::string dir = AnsweredDataFolder("idle-wakeups");
        std::vector<std::string> args = {COGNIFLUX_BINARY, "--data-dir", dir, "--seed", "1", "--max-seconds", "30"};
        if (!music) {
            WriteFile(dir + "/mute.txt", "wait 0.5\nclick Canvas/btnMute\n");
            args.insert(args.end(), {"--script", dir + "/mute.txt"});
        }
        pid_t pid = Spawn(args, dir + "/out.txt", display.name());
        std::this_thread::sleep_for(std::chrono::seconds(3));
        SampleThreads(state, pid, 10);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        fs::remove_all(dir);
    }
}
BENCHMARK(BM_IdleMenuWakeUps)->ArgName("music")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// A puzzle of an IQ test waiting for its answer at 1280 x 720, its countdown running. The
// main thread wakes for the bar's pixel steps (tools/measure-window counts them on the
// screen) and for little else.
void BM_WaitingPuzzleWakeUps(benchmark::State& state) {
    PrivateDisplay display;
    if (display.name().empty()) {
        state.SkipWithError("needs Xvfb (tools/deps measure)");
        return;
    }
    for (auto _ : state) {
        std::string dir = FreshDir("waiting-puzzle");
        WriteFile(dir + "/wait.txt",
                  "wait 1.5\nclick ConsentDialog/panel/btnAccept\nwait 6\nclick Canvas/helpLayer/card/btnPlay\nwait 600\n");
        pid_t pid = Spawn({COGNIFLUX_BINARY, "--data-dir", dir, "--seed", "1", "--mode", "iq", "--script", dir + "/wait.txt",
                           "--max-seconds", "40"},
                          dir + "/out.txt", display.name());
        std::this_thread::sleep_for(std::chrono::seconds(13));
        SampleThreads(state, pid, 10);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        fs::remove_all(dir);
    }
}
BENCHMARK(BM_WaitingPuzzleWakeUps)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartupAndMemory(benchmark::State& state) {
    for (auto _ : state) {
        std::string dir = FreshDir("startup");
        std::string log = dir + "/out.txt";
        pid_t pid = Spawn({COGNIFLUX_BINARY, "--headless", "--data-dir", dir, "--seed", "1", "--max-seconds", "600"}, log);
        std::this_thread::sleep_for(std::chrono::seconds(3));
        state.counters["rss_after_3s_MB"] = StatusKb(pid, "VmRSS:") / 1024.0;
        kill(pid, SIGTERM);
        // Waiting before the log is opened means the child has finished writing to it.
        waitpid(pid, nullptr, 0);
        std::ifstream in(log);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        std::smatch m;
        // Without a match the counter is left untouched. Counters are overwritten on each pass, so
        // the last iteration's figures are the ones reported.
        if (std::regex_search(text, m, std::regex("First frame drawn ([0-9]+) ms"))) {
            state.counters["startup_to_first_frame_ms"] = std::atof(m[1].str().c_str());
        }
    }
}
BENCHMARK(BM_StartupAndMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_IdleMenuCpu(benchmark::State& state) {
    for (auto _ : state) {
        std::string dir = FreshDir("idle");
        // A real (paced) window on the dummy video driver, not the as-fast-as-possible headless loop.
        pid_t pid = Spawn({COGNIFLUX_BINARY, "--data-dir", dir, "--seed", "1", "--max-seconds", "20"}, dir + "/out.txt");
        std::this_thread::sleep_for(std::chrono::seconds(3));
        double before = CpuSeconds(pid);
        std::this_thread::sleep_for(std::chrono::seconds(5));
        double after = CpuSeconds(pid);
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        // Share of one core over the 5 s window: 0.25 CPU seconds give 5 percent. The 3 s before
        // it keep start-up work out.
        state.counters["idle_menu_cpu_percent"] = (after - before) / 5.0 * 100.0;
    }
}
BENCHMARK(BM_IdleMenuCpu)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AutoplayedTestPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        std::string dir = FreshDir("autoplay");
        pid_t pid = Spawn({COGNIFLUX_BINARY, "--headless", "--data-dir", dir, "--mode", "iq", "--autoplay", "--seed", "3",
                           "--fixed-step", "0.05", "--max-seconds", "900"},
                          dir + "/out.txt");
        int status = 0;
        rusage usage{};
        // Blocks until the program ends by itself and returns the usage of this child alone. On
        // Linux ru_maxrss is in kilobytes.
        wait4(pid, &status, 0, &usage);
        state.counters["peak_rss_MB"] = usage.ru_maxrss / 1024.0;
        // -1 marks an end by signal, while 127 points to a failed execv in Spawn.
        state.counters["exit_code"] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
}
BENCHMARK(BM_AutoplayedTestPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
