#pragma once
// How many requests of one kind a key (a token, an address) may make per minute: a token
// bucket per key that refills continuously, so a burst of `perMinute` is allowed and then
// one request every 60/perMinute seconds. Keys idle for longer than a full refill are
// forgotten, so the table stays small. A limit of 0 turns the limiter off.
//
// The buckets live in this process: behind a load balancer each copy of the service
// counts on its own, so the limit a client meets is perMinute times the number of copies.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(int perMinute) : perMinute_(perMinute) {}

    // True, and one request counted, when key may make another request now.
    bool Allow(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point updated;
    };
    void Sweep(Clock::time_point now);

    const int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point lastSweep_{};
};

}  // namespace server
