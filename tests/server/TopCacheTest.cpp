// The top lists kept between reads: how long a list stays, which writes drop it, that an
// answer overlapping a write is not kept, and through the service that a write entering
// the top ten shows in the next read while one from elsewhere shows within the age.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/ServiceFixture.h"
#include "server/TopCache.h"
#include "server/Tokens.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using server::TopCache;

// A list is looked up by its collection and its limit together: what was kept for 10 is not found
// for 5, nor under another collection. The first finds have to run within 150 ms of Keep, and the
// sleep of 160 ms then puts the list just past its age.
TEST(TopCacheTest, AListIsKeptForItsAgeAndForItsOwnLimitOnly) {
    TopCache cache(150ms);
    std::string body;
    EXPECT_FALSE(cache.Find("leaderboard2", 10, body));
    // Asking hands out a ticket that Keep takes back with the answer, so the ticket belongs before
    // the database read. The 50 is the lowest score of the list and true says the list is full; a
    // later write is judged by these two.
    cache.Keep("leaderboard2", 10, cache.Asking("leaderboard2"), "ten", 50, true);
    ASSERT_TRUE(cache.Find("leaderboard2", 10, body));
    EXPECT_EQ(body, "ten");
    EXPECT_FALSE(cache.Find("leaderboard2", 5, body));
    EXPECT_FALSE(cache.Find("leaderboard3", 10, body));
    std::this_thread::sleep_for(160ms);
    EXPECT_FALSE(cache.Find("leaderboard2", 10, body)) << "kept past its age";

    // With an age of zero even a find straight after Keep misses.
    TopCache off(0ms);
    off.Keep("leaderboard2", 10, off.Asking("leaderboard2"), "ten", 50, true);
    EXPECT_FALSE(off.Find("leaderboard2", 10, body));
}

// Each row gives the lowest score and fullness of a kept list, then a write. Against a full list
// ending at 50, a score of 50.5 drops it while 50 and 10 leave it; a list with room left is
// dropped even by a score of 1.
TEST(TopCacheTest, AStoredWriteDropsTheListsItEnters) {
    struct Case {
        const char* what;
        double lowest;
        bool full;
        const char* collection;
        double score;
        bool dropped;
    };
    const Case cases[] = {
        {"a score above the last", 50, true, "leaderboard2", 50.5, true},
        {"a score equal to the last ranks after it", 50, true, "leaderboard2", 50, false},
        {"a score below the last", 50, true, "leaderboard2", 10, false},
        {"any score enters a list that is not full", 50, false, "leaderboard2", 1, true},
        {"a write in another collection", 50, true, "leaderboard3", 90, false},
    };
    for (const auto& c : cases) {
        // A fresh cache for each case keeps one drop from hiding in the next, and an age of ten
        // seconds leaves the write as the only reason for a miss.
        TopCache cache(10s);
        cache.Keep("leaderboard2", 10, cache.Asking("leaderboard2"), "list", c.lowest, c.full);
        cache.Stored(c.collection, c.score);
        std::string body;
        EXPECT_EQ(!cache.Find("leaderboard2", 10, body), c.dropped) << c.what;
    }
    TopCache cache(10s);
    cache.Keep("leaderboard2", 10, cache.Asking("leaderboard2"), "list", 50, true);
    cache.Keep("leaderboard3", 10, cache.Asking("leaderboard3"), "list", 50, true);
    cache.DropAll();
    std::string body;
    EXPECT_FALSE(cache.Find("leaderboard2", 10, body));
    EXPECT_FALSE(cache.Find("leaderboard3", 10, body)) << "a delete drops every collection's lists";
}

// The database was asked before a write was stored and answered after it: the answer may
// not have the write, so it is not kept.
TEST(TopCacheTest, AnAnswerThatOverlappedAWriteIsNotKept) {
    TopCache cache(10s);
    const auto ticket = cache.Asking("leaderboard2");
    // A score of 1 would not enter a full list ending at 50, so the miss below comes from the
    // overlap alone and not from the score rule. Nothing is kept yet at this point; the write only
    // has to outdate the open ticket.
    cache.Stored("leaderboard2", 1);
    cache.Keep("leaderboard2", 10, ticket, "maybe stale", 50, true);
    std::string body;
    EXPECT_FALSE(cache.Find("leaderboard2", 10, body));

    // DropAll outdates an open ticket just as a stored write does.
    const auto beforeDelete = cache.Asking("leaderboard2");
    cache.DropAll();
    cache.Keep("leaderboard2", 10, beforeDelete, "maybe stale", 50, true);
    EXPECT_FALSE(cache.Find("leaderboard2", 10, body));

    // An older answer never replaces a newer one.
    const auto older = cache.Asking("leaderboard2");
    // The pause sets the two tickets apart in time. They are then handed back in reverse, the
    // newer first, as when a slow read finishes after a quick one.
    std::this_thread::sleep_for(1ms);
    const auto newer = cache.Asking("leaderboard2");
    cache.Keep("leaderboard2", 10, newer, "newer", 50, true);
    cache.Keep("leaderboard2", 10, older, "older", 50, true);
    ASSERT_TRUE(cache.Find("leaderboard2", 10, body));
    EXPECT_EQ(body, "newer");
}

// EXPECT_TRUE only records a failure and goes on, so the missing response is checked again before
// its body is read.
std::vector<std::string> TopIds(httplib::Client& client) {
    std::vector<std::string> ids;
    auto res = client.Get("/v1/collections/leaderboard2/top?limit=3");
    EXPECT_TRUE(res && res->status == 200);
    if (!res) return ids;
    const json body = json::parse(res->body);
    for (const auto& document : body.at("documents")) ids.push_back(document.at("id"));
    return ids;
}

TEST(TopCacheTest, TheServiceShowsItsOwnWritesAtOnceAndOthersWithinTheAge) {
    servertest::ScratchDir dir;
    std::string skip;
    server::ServiceOptions options;
    // Five registrations and several writes follow in quick succession, and none may be turned
    // away for its rate.
    options.writesPerMinute = 0;
    options.registrationsPerMinute = 0;
    options.topCacheMilliseconds = 300;
    servertest::RunningService service(servertest::MakeStorage("sqlite", dir, skip), options);
    auto client = service.Client();
    std::map<std::string, std::string> tokens;
    for (const char* device : {"a", "b", "c", "d", "e"}) {
        auto res = client.Post("/v1/devices", json{{"device", device}}.dump(), "application/json");
        ASSERT_TRUE(res && res->status == 201);
        tokens[device] = json::parse(res->body).at("token");
    }
    // An ASSERT inside a lambda leaves only the lambda, so the test goes on after a failed put.
    // The status is 200 for a lower score too, which is answered but not stored.
    auto put = [&](const std::string& device, double score) {
        auto res = client.Put("/v1/collections/leaderboard2/documents/" + device,
                              {{"Authorization", "Bearer " + tokens[device]}},
                              json{{"name", device}, {"score", score}}.dump(), "application/json");
        ASSERT_TRUE(res && res->status == 200);
    };
    put("a", 30);
    put("b", 20);
    put("c", 10);
    EXPECT_EQ(TopIds(client), (std::vector<std::string>{"a", "b", "c"}));
    // The list read just before holds 30, 20 and 10. Since 25 beats the last of them, the list is
    // dropped and the next read finds d between a and b without waiting out the 300 ms.
    put("d", 25);  // enters the top three
    EXPECT_EQ(TopIds(client), (std::vector<std::string>{"a", "d", "b"}));
    put("c", 5);  // not stored: the list stands
    EXPECT_EQ(TopIds(client), (std::vector<std::string>{"a", "d", "b"}));

    // A write the service did not make (another copy of it on the same database, say).
    bool stored = false;
    server::StoredDocument best;
    std::string error;
    // Going straight to the storage bypasses the service's write path, so the kept list is not
    // dropped and e, with 99, can only appear once the 300 ms have run out. The wait of 350 ms
    // covers that.
    ASSERT_EQ(service.Storage().KeepBest("leaderboard2", "e", server::HashToken(tokens["e"]), "e", 99, stored, best,
                                         error),
              server::StorageStatus::Ok)
        << error;
    std::this_thread::sleep_for(350ms);
    EXPECT_EQ(TopIds(client), (std::vector<std::string>{"e", "a", "d"})) << "a list is kept no longer than its age";

    // The list with e at its head was read a moment ago and is still within its age, so only a
    // drop on delete can bring b back into the third place.
    auto deleted = client.Delete("/v1/devices/e", {{"Authorization", "Bearer " + tokens["e"]}});
    ASSERT_TRUE(deleted && deleted->status == 200);
    EXPECT_EQ(TopIds(client), (std::vector<std::string>{"a", "d", "b"})) << "a deleted device leaves the list at once";
}

}  // namespace
