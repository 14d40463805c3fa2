/*
 * Keeps reply bodies by collection and limit and answers from them while they are fresh. After a
 * miss the caller takes a ticket from Asking, queries the database and hands the answer to Keep,
 * which refuses it when the collection's generation has moved since. Stored and DropAll move it.
 * The map's lock covers finding a collection, the collection's own covers its lists; where both
 * are held, the map's is taken first.
 */
#include "server/TopCache.h"

namespace server {

TopCache::Collection* TopCache::Find(const std::string& collection) {
    std::shared_lock lock(mutex_);
    const auto found = collections_.find(collection);
    return found == collections_.end() ? nullptr : &found->second;
}

// Entries are never removed, and the service knows six collections: the map stays small
// and its elements stay where they are.
TopCache::Collection& TopCache::Get(const std::string& collection) {
    if (Collection* found = Find(collection)) return *found;
    std::unique_lock lock(mutex_);
    return collections_.try_emplace(collection).first->second;
}

bool TopCache::Find(const std::string& collection, int limit, std::string& body) {
    if (maxAge_.count() == 0) return false;
    Collection* c = Find(collection);
    if (!c) return false;
    std::shared_lock lock(c->mutex);
    const auto found = c->lists.find(limit);
    if (found == c->lists.end() || Clock::now() - found->second.asked >= maxAge_) return false;
    body = found->second.body;
    return true;
}

// Get creates the collection if need be, so its counter exists before the database is asked and a
// DropAll in between moves it too.
TopCache::Ticket TopCache::Asking(const std::string& collection) {
    Ticket ticket;
    ticket.asked = Clock::now();
    if (maxAge_.count() == 0) return ticket;
    Collection& c = Get(collection);
    std::shared_lock lock(c.mutex);
    ticket.generation = c.generation;
    return ticket;
}

void TopCache::Keep(const std::string& collection, int limit, const Ticket& ticket, std::string body, double lowest,
                    bool full) {
    if (maxAge_.count() == 0) return;
    Collection& c = Get(collection);
    std::unique_lock lock(c.mutex);
    if (c.generation != ticket.generation) return;
    List& list = c.lists[limit];
    if (list.asked > ticket.asked) return;  // a later answer is kept already
    list = {std::move(body), ticket.asked, lowest, full};
}

void TopCache::Stored(const std::string& collection, double score) {
    if (maxAge_.count() == 0) return;
    Collection& c = Get(collection);
    std::unique_lock lock(c.mutex);
    ++c.generation;
    // A full list whose lowest score is 50 stays for a new 50, since the earlier of equal scores
    // ranks first, and goes for 51.
    std::erase_if(c.lists, [&](const auto& entry) { return !entry.second.full || score > entry.second.lowest; });
}

void TopCache::DropAll() {
    if (maxAge_.count() == 0) return;
    // Shared is enough here: the map itself does not change, only the collections in it.
    std::shared_lock lock(mutex_);
    for (auto& [name, c] : collections_) {
        std::unique_lock listsLock(c.mutex);
        ++c.generation;
        c.lists.clear();
    }
}

}  // namespace server
