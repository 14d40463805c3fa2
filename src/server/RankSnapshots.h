#pragma once
// The rank of a score, answered from memory: per collection, a sorted copy of every stored
// score, searched in O(log n). Counting in the database instead costs a walk over every
// document above the score, which at a million documents is far too slow to answer each
// game's results screen.
//
// A copy is loaded by the first rank request of its collection (requests arriving
// meanwhile wait for that one load). No answer comes from a copy older than the staleness:
// once a copy is half that old, the next request still answers from it and hands a reload
// to a background thread, one reload at a time per collection, and readers move to the new
// copy when it is in; a copy past the staleness (a collection nobody asked for a while) is
// read again before it answers, as the first one was. A staleness of 0 reads the scores
// afresh for every request.
//
// Memory: 8 bytes a score, so a million documents cost 8 MB, and up to twice that (plus
// the read itself) while a reload overlaps readers of the old copy.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/Storage.h"

namespace server {

class RankSnapshots {
public:
    using Clock = std::chrono::steady_clock;
    // Fills ascending with every score of the collection, lowest first.
    using Loader = std::function<StorageStatus(const std::string& collection, std::vector<double>& ascending,
                                               std::string& error)>;
    using LogSink = std::function<void(const std::string& line)>;

    RankSnapshots(Loader load, Clock::duration staleness, LogSink log);
    ~RankSnapshots();
    RankSnapshots(const RankSnapshots&) = delete;
    RankSnapshots& operator=(const RankSnapshots&) = delete;

    // higher: the scores strictly above score; total: all of them. False, with error set,
    // when the collection's scores had to be read and could not be.
    bool Rank(const std::string& collection, double score, int64_t& higher, int64_t& total, std::string& error);

    // For tests: moves this object's clock forward, so that copies age without waiting.
    void AdvanceClock(Clock::duration by) { clockOffset_ += by.count(); }

private:
    struct Snapshot {
        std::vector<double> ascending;
        Clock::time_point readAt;  // when its read began: every write before that is in it
    };
    struct Collection {
        std::string name;
        // Held only to copy or swap the pointer. Not std::atomic<shared_ptr>: ThreadSanitizer
        // finds a race inside GCC 12's (its load unlocks without release order).
        std::mutex currentMutex;
        std::shared_ptr<const Snapshot> current;
        std::atomic<bool> reloadQueued{false};
        std::mutex mutex;  // guards the load's state below
        std::condition_variable loadDone;
        bool loading = false;
        uint64_t loads = 0;  // finished loads, ok or not
        std::string loadError;  // of the last finished load; empty when it succeeded
    };

    Clock::time_point Now() const { return Clock::now() + Clock::duration(clockOffset_.load()); }
    static std::shared_ptr<const Snapshot> Current(Collection& collection);
    Collection& Find(const std::string& name);
    // Reads the collection's scores, or waits for the read already under way, and
    // returns the new copy; null with error set when the read failed.
    std::shared_ptr<const Snapshot> Load(Collection& collection, std::string& error);
    void QueueReload(Collection& collection);
    void Reloads();

    Loader load_;
    Clock::duration staleness_;
    LogSink log_;
    std::atomic<Clock::rep> clockOffset_{0};

    std::shared_mutex collectionsMutex_;
    std::map<std::string, std::unique_ptr<Collection>> collections_;

    std::mutex queueMutex_;
    std::condition_variable queueChanged_;
    std::deque<Collection*> queue_;
    bool stopping_ = false;
    std::thread reloader_;
};

}  // namespace server
