// The rank of a score, GET /v1/collections/C/rank?score=S, on SQLite and on PostgreSQL:
// an empty collection, ties, scores above and below every document, the counts following
// better scores and deletes, and scores refused as a write refuses them. Most cases read
// the scores for every rank (a refresh of 0 s); one keeps the default and ages the copy.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "server/ServiceFixture.h"
#include "server/Tokens.h"

namespace {

using nlohmann::json;

class RankTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { Start(0); }

    void Start(int rankRefreshSeconds) {
        service_.reset();
        registered_.clear();
        auto storage = servertest::MakeStorage(GetParam(), dir_, skip_);
        if (!storage) GTEST_SKIP() << skip_;
        storage_ = storage.get();
        server::ServiceOptions options;
        options.writesPerMinute = 0;
        options.registrationsPerMinute = 0;
        options.rankRefreshSeconds = rankRefreshSeconds;
        service_ = std::make_unique<servertest::RunningService>(std::move(storage), options);
    }

    // Registers the device (once) and keeps its best in collection.
    void Write(const std::string& device, double score, const std::string& collection = "leaderboard2") {
        std::string error;
        if (!registered_.count(device)) {
            ASSERT_EQ(storage_->RegisterDevice(device, server::HashToken("token-of-" + device), error),
                      server::StorageStatus::Ok)
                << error;
            registered_.insert(device);
        }
        bool stored = false;
        server::StoredDocument best;
        ASSERT_EQ(storage_->KeepBest(collection, device, server::HashToken("token-of-" + device), "P", score, stored, best, error),
                  server::StorageStatus::Ok)
            << error;
    }

    // {higher, total} as the service answers; {-status, -status} for a refusal.
    std::pair<int64_t, int64_t> Rank(const std::string& query, const std::string& collection = "leaderboard2") {
        auto res = service_->Client().Get(("/v1/collections/" + collection + "/rank" + query).c_str());
        if (!res) return {-1, -1};
        const json body = json::parse(res->body);
        if (res->status != 200) {
            EXPECT_TRUE(body.contains("error")) << res->body;
            return {-res->status, -res->status};
        }
        EXPECT_EQ(body.size(), 2u) << res->body;
        return {body.at("higher").get<int64_t>(), body.at("total").get<int64_t>()};
    }

    servertest::ScratchDir dir_;
    std::string skip_;
    server::Storage* storage_ = nullptr;
    std::unique_ptr<servertest::RunningService> service_;
    std::set<std::string> registered_;
};

using Count = std::pair<int64_t, int64_t>;

TEST_P(RankTest, CountsHigherScoresWithTiesNotHigherAndEveryBound) {
    EXPECT_EQ(Rank("?score=100"), Count(0, 0)) << "an empty collection";
    // 100 twice (a tie), two just above it, and some far away.
    const double scores[] = {100, 100, 100.2, 100.25, 150, 50, 3.5, 0};
    int i = 0;
    for (double s : scores) {
        std::string device = "d";
        device += std::to_string(i++);
        Write(device, s);
    }
    Write("other", 120, "leaderboard3");  // another collection is not counted

    const struct {
        const char* score;
        Count expected;
    } cases[] = {
        {"100", {3, 8}},      // equal is not higher: 100.2, 100.25, 150
        {"99.999", {5, 8}},   // both 100s are higher now
        {"100.2", {2, 8}},
        {"100.24", {2, 8}},
        {"100.25", {1, 8}},
        {"216", {0, 8}},      // above every document: the mode's highest score
        {"0", {7, 8}},        // below every document but the 0
        {"1e2", {3, 8}},      // a number in any form JSON writes
    };
    for (const auto& c : cases) EXPECT_EQ(Rank(std::string("?score=") + c.score), c.expected) << "score=" << c.score;
    EXPECT_EQ(Rank("?score=100", "leaderboard3"), Count(1, 1));
}

TEST_P(RankTest, CountsFollowBetterScoresMovesAndDeletes) {
    Write("a", 10);
    Write("b", 20);
    Write("c", 30);
    EXPECT_EQ(Rank("?score=15"), Count(2, 3));
    Write("a", 40);      // a better best moves a from below 15 to above it
    Write("b", 5);       // a lower one changes nothing
    Write("c", 30.1);    // a small rise
    EXPECT_EQ(Rank("?score=15"), Count(3, 3));
    EXPECT_EQ(Rank("?score=30.05"), Count(2, 3));
    int deleted = 0;
    std::string error;
    ASSERT_EQ(storage_->DeleteDevice("a", "", deleted, error), server::StorageStatus::Conflict) << "needs its hash";
    const std::string hash = server::HashToken("tok-a");
    ASSERT_EQ(storage_->RegisterDevice("z", hash, error), server::StorageStatus::Ok);
    bool stored = false;
    server::StoredDocument best;
    ASSERT_EQ(storage_->KeepBest("leaderboard2", "z", hash, "Z", 100, stored, best, error), server::StorageStatus::Ok);
    ASSERT_EQ(storage_->KeepBest("leaderboard3", "z", hash, "Z", 100, stored, best, error), server::StorageStatus::Ok);
    EXPECT_EQ(Rank("?score=15"), Count(4, 4));
    ASSERT_EQ(storage_->DeleteDevice("z", hash, deleted, error), server::StorageStatus::Ok) << error;
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(Rank("?score=15"), Count(3, 3));
    EXPECT_EQ(Rank("?score=15", "leaderboard3"), Count(0, 0));
}

TEST_P(RankTest, RefusesABadScoreAsAWriteDoesAndAnUnknownCollection) {
    Write("a", 10);
    for (const char* query : {"", "?score=", "?score=abc", "?score=12abc", "?score=-1", "?score=216.5", "?score=nan",
                              "?score=inf", "?score=%2010", "?limit=10"}) {
        EXPECT_EQ(Rank(query), Count(-400, -400)) << query;
    }
    EXPECT_EQ(Rank("?score=300", "leaderboardSurvivor2"), Count(0, 0)) << "survival's ceiling is higher";
    EXPECT_EQ(Rank("?score=10", "leaderboard9"), Count(-404, -404));
}

TEST_P(RankTest, AWriteShowsOnceTheCopyIsRefreshedAndNeverPastTheStaleness) {
    Start(5);
    Write("a", 10);
    Write("b", 20);
    EXPECT_EQ(Rank("?score=15"), Count(1, 2)) << "the first rank loads the copy";
    Write("c", 30);
    Write("a", 40);
    EXPECT_EQ(Rank("?score=15"), Count(1, 2)) << "a fresh copy answers as it was read";

    // Past half the staleness the old copy still answers, and a reload starts behind it.
    service_->Service().AdvanceRankClock(std::chrono::seconds(3));
    EXPECT_EQ(Rank("?score=15"), Count(1, 2));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    Count now = Rank("?score=15");
    while (now != Count(3, 3) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        now = Rank("?score=15");
    }
    EXPECT_EQ(now, Count(3, 3)) << "the background reload saw both writes";

    // A copy past the staleness is read again before it answers.
    Write("d", 50);
    service_->Service().AdvanceRankClock(std::chrono::seconds(6));
    EXPECT_EQ(Rank("?score=15"), Count(4, 4));
}

INSTANTIATE_TEST_SUITE_P(Storage, RankTest, ::testing::Values("sqlite", "postgres"));

}  // namespace
