#pragma once
// The log lines of refused requests, so that a flood cannot fill the disk: the first
// refusal from an address in a minute is written as it happens, the ones after it are
// counted and summed in one line when that minute ends. At most 100 lines a minute are
// written as they happen and 1,000 addresses are counted apart; past that, refusals are
// summed under "other addresses".
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RefusalLog {
public:
    using Clock = std::chrono::steady_clock;
    using Sink = std::function<void(const std::string& line)>;

    explicit RefusalLog(Sink sink) : sink_(std::move(sink)) {}

    // A request from address refused with status; line says what and why.
    void Refused(const std::string& address, int status, const std::string& line, Clock::time_point now = Clock::now());
    // Writes the sums of the minutes that have ended; all of them when final.
    void Flush(Clock::time_point now = Clock::now(), bool final = false);

private:
    struct Count {
        Clock::time_point start;
        long total = 0;  // not yet written
        std::map<int, long> byStatus;
        std::string last;
    };
    void Write(const std::string& address, const Count& count);

    Sink sink_;
    std::mutex mutex_;
    std::unordered_map<std::string, Count> counts_;
    Count others_;
    Clock::time_point linesStart_{};
    int linesWritten_ = 0;  // as they happened, in the minute from linesStart_
};

}  // namespace server
