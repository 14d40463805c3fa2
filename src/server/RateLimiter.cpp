/*
 * With a positive limit, each decision refills the key's bucket by the time since its last update,
 * then takes one token or refuses. One mutex covers the refill and the sweep of idle buckets.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace server {

bool RateLimiter::Allow(const std::string& key, Clock::time_point now) {
    if (perMinute_ <= 0) return true;
    std::lock_guard lock(mutex_);
    Sweep(now);
    const double perSecond = perMinute_ / 60.0;
    auto [it, added] = buckets_.try_emplace(key, Bucket{static_cast<double>(perMinute_), now});
    Bucket& bucket = it->second;
    if (!added) {
        const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
        // At 30 per minute, 4 seconds add 2 tokens, up to 30. A now earlier than the last update
        // adds none.
        bucket.tokens = std::min<double>(perMinute_, bucket.tokens + std::max(0.0, elapsed) * perSecond);
        bucket.updated = now;
    }
    if (bucket.tokens < 1) return false;
    bucket.tokens -= 1;
    return true;
}

void RateLimiter::Sweep(Clock::time_point now) {
    if (now - lastSweep_ < std::chrono::minutes(1)) return;
    lastSweep_ = now;
    // A bucket untouched for a minute is full again, the same as a forgotten one.
    std::erase_if(buckets_, [&](const auto& entry) { return now - entry.second.updated >= std::chrono::minutes(1); });
}

}  // namespace server
