/*
 * Passes the first refusal of an address straight to the sink and adds up the ones after it, per
 * status, until a later Flush writes the sum and forgets the address. Refused writes no sums
 * itself, so they appear only when Flush is called. Both hold the one mutex while the sink runs,
 * so the sink must not call back into the log.
 */
#include "server/RefusalLog.h"

namespace server {

namespace {

constexpr auto kWindow = std::chrono::minutes(1);
constexpr int kLinesPerWindow = 100;
constexpr size_t kAddresses = 1000;
const char* kOthers = "other addresses";

}  // namespace

void RefusalLog::Refused(const std::string& address, int status, const std::string& line, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (now - linesStart_ >= kWindow) {
        linesStart_ = now;
        linesWritten_ = 0;
    }
    auto found = counts_.find(address);
    if (found == counts_.end()) {
        if (counts_.size() >= kAddresses) {
            if (others_.total == 0) others_.start = now;
            ++others_.total;
            ++others_.byStatus[status];
            others_.last = line;
            return;
        }
        found = counts_.emplace(address, Count{now, 0, {}, {}}).first;
        // A first refusal over the line limit falls through and is counted, so the sum still
        // reports it: the 101st new address in a window starts with a total of 1.
        if (linesWritten_ < kLinesPerWindow) {
            ++linesWritten_;
            sink_(line);
            return;
        }
    }
    Count& count = found->second;
    ++count.total;
    ++count.byStatus[status];
    count.last = line;
}

void RefusalLog::Write(const std::string& address, const Count& count) {
    std::string line = "refused " + std::to_string(count.total) + " more request" + (count.total == 1 ? "" : "s") +
                       " from " + address + " in the last minute (";
    bool first = true;
    for (const auto& [status, n] : count.byStatus) {
        line += (first ? "" : ", ") + std::to_string(n) + " x " + std::to_string(status);
        first = false;
    }
    sink_(line + "); the last: " + count.last);
}

void RefusalLog::Flush(Clock::time_point now, bool final) {
    std::lock_guard lock(mutex_);
    for (auto it = counts_.begin(); it != counts_.end();) {
        if (!final && now - it->second.start < kWindow) {
            ++it;
            continue;
        }
        // A total of 0 means the one refusal was already written, so the entry just goes.
        if (it->second.total > 0) Write(it->first, it->second);
        it = counts_.erase(it);
    }
    if (others_.total > 0 && (final || now - others_.start >= kWindow)) {
        Write(kOthers, others_);
        others_ = Count{};
    }
}

}  // namespace server
