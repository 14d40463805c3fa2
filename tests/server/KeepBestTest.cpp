// Storage behaviour behind the rules, on SQLite and on PostgreSQL: racing writes of one
// device keep their maximum, the ranking, and tokens kept only as hashes.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "server/ServiceFixture.h"
#include "server/Tokens.h"

namespace {

using nlohmann::json;

// Runs against each storage backend named at the bottom of the file; a test skips, with the
// reason, when MakeStorage returns nothing for its backend. The first test goes through a running
// service over HTTP and lets many threads write one document, then asks whether the highest score
// and its name survived. The second calls the storage directly, where the order of calls matters:
// prepare, register devices, write, then read the ranking and look up tokens.
class KeepBestTest : public ::testing::TestWithParam<std::string> {};

TEST_P(KeepBestTest, ConcurrentWritesOfOneDeviceLeaveTheirMaximum) {
    servertest::ScratchDir dir;
    std::string skip;
    auto storage = servertest::MakeStorage(GetParam(), dir, skip, 16);
    if (!storage) GTEST_SKIP() << skip;
    server::ServiceOptions options;
    // 0 turns the write limit off; otherwise the 400 quick writes of one device would run into
    // 429.
    options.writesPerMinute = 0;
    servertest::RunningService service(std::move(storage), options);
    auto registration = service.Client().Post("/v1/devices", R"({"device":"racer"})", "application/json");
    ASSERT_TRUE(registration);
    ASSERT_EQ(registration->status, 201);
    const std::string token = json::parse(registration->body).at("token");

    constexpr int kThreads = 16, kWrites = 25;
    // Sized before the threads start; thread t touches best[t] alone, so no lock is needed, and
    // the joins below make the values visible to the main thread.
    std::vector<double> best(kThreads, 0);
    std::atomic<int> failures{0};
    std::mutex failureMutex;
    std::string firstFailure;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // A fixed seed per thread gives different scores in each thread and the same scores on
            // each run, while the interleaving stays free.
            std::mt19937 random(1000 + t);
            std::uniform_real_distribution<double> score(0, 216);
            // A client of its own lets each thread's requests overlap with the others'.
            auto client = service.Client();
            const httplib::Headers headers = {{"Authorization", "Bearer " + token}};
            // Not "T" + std::to_string(t): GCC 12 at -O3 sees a false -Wrestrict in that.
            const std::string name = std::string("T") + std::to_string(t);
            for (int i = 0; i < kWrites; ++i) {
                const double s = score(random);
                // Recorded before the reply is known, which works because a single failed write
                // ends the test before best is used.
                best[t] = std::max(best[t], s);
                auto res = client.Put("/v1/collections/leaderboard2/documents/racer", headers,
                                      json{{"name", name}, {"score", s}}.dump(), "application/json");
                // A score below the stored one is still answered with 200; no reply at all counts
                // as a failure too.
                if (!res || res->status != 200) {
                    ++failures;
                    std::lock_guard lock(failureMutex);
                    if (firstFailure.empty()) firstFailure = res ? std::to_string(res->status) + " " + res->body : httplib::to_string(res.error());
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    ASSERT_EQ(failures.load(), 0) << "first failure: " << firstFailure;

    const int winner = static_cast<int>(std::max_element(best.begin(), best.end()) - best.begin());
    auto res = service.Client().Get("/v1/collections/leaderboard2/documents/racer");
    ASSERT_TRUE(res);
    const json document = json::parse(res->body);
    // Exact equality holds because the JSON library writes a double with enough digits to read
    // back the same value.
    EXPECT_EQ(document.at("score").get<double>(), best[winner]);
    EXPECT_EQ(document.at("name"), "T" + std::to_string(winner)) << "the name travels with its score";
}

TEST_P(KeepBestTest, TopRanksBestFirstWithEarlierTiesAheadAndTokensOnlyAsHashes) {
    servertest::ScratchDir dir;
    std::string skip;
    auto storage = servertest::MakeStorage(GetParam(), dir, skip);
    if (!storage) GTEST_SKIP() << skip;
    std::string error;
    ASSERT_EQ(storage->Prepare(error), server::StorageStatus::Ok) << error;
    // Prepare twice is harmless (a restarted service, a second copy).
    ASSERT_EQ(storage->Prepare(error), server::StorageStatus::Ok) << error;

    // Only registered devices have documents, each written with its own token.
    std::map<std::string, std::string> hashes;
    for (const char* id : {"zed", "amy", "bob", "dan"}) {
        hashes[id] = server::HashToken(*server::NewToken());
        ASSERT_EQ(storage->RegisterDevice(id, hashes[id], error), server::StorageStatus::Ok) << error;
    }
    // cat's plain token is kept, so that the lookups at the end can try both it and its hash.
    const std::string token = *server::NewToken();
    hashes["cat"] = server::HashToken(token);
    ASSERT_EQ(storage->RegisterDevice("cat", hashes["cat"], error), server::StorageStatus::Ok) << error;
    bool stored = false;
    server::StoredDocument best;
    EXPECT_EQ(storage->KeepBest("leaderboard2", "nobody", server::HashToken("nobody's"), "N", 10, stored, best, error),
              server::StorageStatus::NotFound);
    EXPECT_EQ(storage->KeepBest("leaderboard2", "amy", hashes["cat"], "N", 10, stored, best, error),
              server::StorageStatus::Conflict)
        << "another device's token writes nothing";
    // Order matters here: zed and bob tie at 50 with zed first, and amy's 70 comes after the 80
    // and must be answered Ok without replacing it.
    const std::vector<std::pair<std::string, double>> writes = {
        {"zed", 50}, {"amy", 80}, {"bob", 50}, {"cat", 10}, {"amy", 70}, {"dan", 80.5}};
    for (const auto& [id, score] : writes) {
        ASSERT_EQ(storage->KeepBest("leaderboard2", id, hashes[id], "N-" + id, score, stored, best, error),
                  server::StorageStatus::Ok)
            << error;
    }
    ASSERT_EQ(storage->KeepBest("leaderboard3", "cat", hashes["cat"], "other", 200, stored, best, error),
              server::StorageStatus::Ok);
    EXPECT_TRUE(stored);
    // 5 is below zed's 50 in leaderboard2, so a comparison across collections would leave stored
    // false.
    ASSERT_EQ(storage->KeepBest("leaderboard3", "zed", hashes["zed"], "low", 5, stored, best, error),
              server::StorageStatus::Ok);
    EXPECT_TRUE(stored) << "a best in one collection does not hold back a first document in another";
    ASSERT_EQ(storage->KeepBest("leaderboard2", "amy", hashes["amy"], "again", 80, stored, best, error),
              server::StorageStatus::Ok);
    EXPECT_FALSE(stored) << "an equal score is not a new best";
    EXPECT_EQ(best.name, "N-amy") << "the document that stayed comes back";
    EXPECT_EQ(best.score, 80);

    std::vector<server::StoredDocument> top;
    // Five devices have documents in leaderboard2; a limit of 4 drops cat with 10, and cat's 200
    // in leaderboard3 must not lift it in.
    ASSERT_EQ(storage->Top("leaderboard2", 4, top, error), server::StorageStatus::Ok) << error;
    std::vector<std::string> ids;
    for (const auto& d : top) ids.push_back(d.id);
    // zed reached 50 before bob did.
    EXPECT_EQ(ids, (std::vector<std::string>{"dan", "amy", "zed", "bob"}));
    EXPECT_EQ(top[1].name, "N-amy");
    EXPECT_EQ(top[1].score, 80);

    server::StoredDocument document;
    EXPECT_EQ(storage->Get("leaderboard2", "nobody", document, error), server::StorageStatus::NotFound);
    EXPECT_EQ(storage->Get("leaderboard3", "cat", document, error), server::StorageStatus::Ok);
    EXPECT_EQ(document.score, 200);

    // A name once registered cannot be claimed again with a different token.
    EXPECT_EQ(storage->RegisterDevice("cat", server::HashToken("other"), error), server::StorageStatus::Conflict);
    std::string owner;
    EXPECT_EQ(storage->DeviceForToken(server::HashToken(token), owner, error), server::StorageStatus::Ok);
    EXPECT_EQ(owner, "cat");
    EXPECT_EQ(storage->DeviceForToken(token, owner, error), server::StorageStatus::NotFound)
        << "the token itself is not what is stored";
    EXPECT_TRUE(storage->Ping(error)) << error;
}

// The strings become GetParam() and pick the backend in MakeStorage; each test runs once for each
// of them.
INSTANTIATE_TEST_SUITE_P(Storage, KeepBestTest, ::testing::Values("sqlite", "postgres"));

}  // namespace
