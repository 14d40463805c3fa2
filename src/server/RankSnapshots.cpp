/*
 * Answers how many scores lie above a given one by binary search in an immutable sorted copy that
 * readers hold through a shared_ptr, so a swap never disturbs a search in progress. Request
 * threads and the background thread both refresh copies through Load, which lets one of them read
 * while the others wait for its result. Lock order is a collection's mutex before its
 * currentMutex; neither is held while the loader runs.
 */
#include "server/RankSnapshots.h"

#include <algorithm>

namespace server {

// The thread starts inside the constructor, so reloader_ must stay the last member declared:
// Reloads uses the queue, its mutex and stopping_ at once.
RankSnapshots::RankSnapshots(Loader load, Clock::duration staleness, LogSink log)
    : load_(std::move(load)), staleness_(staleness), log_(std::move(log)), reloader_([this] { Reloads(); }) {}

// Waits for a reload in progress to finish; those still queued are dropped.
RankSnapshots::~RankSnapshots() {
    {
        std::lock_guard lock(queueMutex_);
        stopping_ = true;
    }
    queueChanged_.notify_all();
    reloader_.join();
}

bool RankSnapshots::Rank(const std::string& collection, double score, int64_t& higher, int64_t& total,
                         std::string& error) {
    Collection& c = Find(collection);
    std::shared_ptr<const Snapshot> snapshot = Current(c);
    const auto age = snapshot ? Now() - snapshot->readAt : Clock::duration::max();
    if (!snapshot || age > staleness_) {
        snapshot = Load(c, error);
        if (!snapshot) return false;
    } else if (age > staleness_ / 2) {
        QueueReload(c);
    }
    const auto& scores = snapshot->ascending;
    // Ties do not count as higher: for 20 in {10, 20, 20, 30}, upper_bound stops at index 3,
    // giving 4 - 3 = 1.
    higher = scores.end() - std::upper_bound(scores.begin(), scores.end(), score);
    total = static_cast<int64_t>(scores.size());
    return true;
}

std::shared_ptr<const RankSnapshots::Snapshot> RankSnapshots::Current(Collection& c) {
    std::lock_guard lock(c.currentMutex);
    return c.current;
}

RankSnapshots::Collection& RankSnapshots::Find(const std::string& name) {
    {
        std::shared_lock lock(collectionsMutex_);
        const auto found = collections_.find(name);
        if (found != collections_.end()) return *found->second;
    }
    std::lock_guard lock(collectionsMutex_);
    // Looked up again, since another thread may have added it between the two locks. Entries are
    // never erased, so the reference outlives the lock.
    auto& slot = collections_[name];
    if (!slot) {
        slot = std::make_unique<Collection>();
        slot->name = name;
    }
    return *slot;
}

std::shared_ptr<const RankSnapshots::Snapshot> RankSnapshots::Load(Collection& c, std::string& error) {
    std::unique_lock lock(c.mutex);
    if (c.loading) {
        const uint64_t seen = c.loads;
        // Waits on the count, not on loading, which a following load may have set again before
        // this thread wakes.
        c.loadDone.wait(lock, [&] { return c.loads != seen; });
        if (!c.loadError.empty()) {
            error = c.loadError;
            return nullptr;
        }
        return Current(c);
    }
    c.loading = true;
    lock.unlock();

    auto fresh = std::make_shared<Snapshot>();
    fresh->readAt = Now();
    std::string why;
    const bool ok = load_(c.name, fresh->ascending, why) == StorageStatus::Ok;
    if (!ok && why.empty()) why = "the scores of " + c.name + " could not be read";

    lock.lock();
    std::shared_ptr<const Snapshot> old = fresh;  // the old copy is freed outside the lock
    if (ok) {
        // After the swap, old holds the previous copy; a failed load leaves current untouched.
        std::lock_guard swap(c.currentMutex);
        c.current.swap(old);
    }
    c.loadError = ok ? "" : why;
    c.loading = false;
    ++c.loads;
    lock.unlock();
    c.loadDone.notify_all();
    if (!ok) {
        error = why;
        return nullptr;
    }
    return fresh;
}

void RankSnapshots::QueueReload(Collection& c) {
    // Cleared only once the reload is done, so a collection never has two under way.
    if (c.reloadQueued.exchange(true)) return;
    {
        std::lock_guard lock(queueMutex_);
        queue_.push_back(&c);
    }
    queueChanged_.notify_one();
}

void RankSnapshots::Reloads() {
    std::unique_lock lock(queueMutex_);
    while (true) {
        queueChanged_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        Collection& c = *queue_.front();
        queue_.pop_front();
        // Released during the load so that requests can still queue reloads.
        lock.unlock();
        std::string error;
        if (!Load(c, error)) log_("failed reloading the ranks of " + c.name + ": " + error);
        c.reloadQueued = false;
        lock.lock();
    }
}

}  // namespace server
