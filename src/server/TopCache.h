#pragma once
// The top lists the service answered lately, as the bytes of their replies, so that the
// busiest request (every results screen and leaderboard screen asks for the top ten) does
// not go to the database each time. A list is kept for at most maxAge after it was asked
// of the database, and dropped at once when a write through this service enters it (its
// score beats the list's last, or the list is not full) or a device is deleted. So a
// reader sees a write that went through this service as soon as the write was answered,
// and one that went through another copy of the service on the same database within
// maxAge.
//
// A list asked of the database while a write was stored in its collection is not kept:
// it may be from before that write.
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>

namespace server {

class TopCache {
public:
    using Clock = std::chrono::steady_clock;

    // maxAge 0: nothing is kept.
    explicit TopCache(std::chrono::milliseconds maxAge) : maxAge_(maxAge) {}

    // Taken before the database is asked, and handed to Keep with its answer.
    struct Ticket {
        uint64_t generation = 0;
        Clock::time_point asked;
    };

    // The reply kept for (collection, limit), when there is a fresh one.
    bool Find(const std::string& collection, int limit, std::string& body);
    Ticket Asking(const std::string& collection);
    // lowest: the score of the list's last document; full: it has limit documents.
    void Keep(const std::string& collection, int limit, const Ticket& ticket, std::string body, double lowest,
              bool full);
    // A write stored score in collection.
    void Stored(const std::string& collection, double score);
    // A device's documents went, from any collection.
    void DropAll();

private:
    struct List {
        std::string body;
        Clock::time_point asked;
        double lowest = 0;
        bool full = false;
    };
    struct Collection {
        std::shared_mutex mutex;
        uint64_t generation = 0;  // counts the writes stored, and DropAll
        std::map<int, List> lists;  // by limit
    };
    Collection* Find(const std::string& collection);
    Collection& Get(const std::string& collection);

    const std::chrono::milliseconds maxAge_;
    std::shared_mutex mutex_;
    std::map<std::string, Collection, std::less<>> collections_;
};

}  // namespace server
