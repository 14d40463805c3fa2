// The in-memory copies that answer ranks, over a loader the test controls: one load for
// many first requests, a failed load reported and tried again, and the reload behind a
// copy past half its staleness (one at a time) versus the load before a copy past it.
#include "server/RankSnapshots.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using server::RankSnapshots;
using server::StorageStatus;
using namespace std::chrono_literals;

// A loader answering with scores, counting its calls; while held, a call waits for Release.
class FakeScores {
public:
    // The returned lambda keeps a pointer to this object, so a FakeScores has to outlive the
    // RankSnapshots it feeds. Each test declares it first, which makes it the last of the two to
    // be destroyed.
    RankSnapshots::Loader Loader() {
        return [this](const std::string&, std::vector<double>& ascending, std::string& error) {
            std::unique_lock lock(mutex_);
            // Counted before the wait, so WaitForCalls can see a load that is still held.
            ++calls_;
            changed_.notify_all();
            // The wait gives up the mutex, so Set, Calls and Release work while a load is held.
            // The scores are read only afterwards, so a held load returns what was set last.
            changed_.wait(lock, [&] { return !held_; });
            if (fail_) {
                error = "database down";
                return StorageStatus::Failed;
            }
            ascending = scores_;
            return StorageStatus::Ok;
        };
    }
    void Set(std::vector<double> scores, bool fail = false) {
        std::lock_guard lock(mutex_);
        scores_ = std::move(scores);
        fail_ = fail;
    }
    void Hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        // Wakes all waiters because held loads and WaitForCalls share one condition variable.
        changed_.notify_all();
    }
    void WaitForCalls(int n) {
        std::unique_lock lock(mutex_);
        // Gives up after 10 s without failing; the check of Calls that follows reports a missing
        // load.
        changed_.wait_for(lock, 10s, [&] { return calls_ >= n; });
    }
    int Calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<double> scores_;
    bool fail_ = false, held_ = false;
    int calls_ = 0;
};

struct Answer {
    bool ok = false;
    int64_t higher = -1, total = -1;
    bool operator==(const Answer&) const = default;
};

Answer Ask(RankSnapshots& ranks, double score, std::string collection = "leaderboard2") {
    Answer a;
    std::string error;
    a.ok = ranks.Rank(collection, score, a.higher, a.total, error);
    // An error text must come with a refusal and never with an answer.
    EXPECT_EQ(a.ok, error.empty()) << error;
    return a;
}

TEST(RankSnapshotsTest, ManyFirstRequestsShareOneLoad) {
    FakeScores scores;
    scores.Set({1, 2, 2, 3});
    RankSnapshots ranks(scores.Loader(), 5s, [](const std::string&) {});
    // Held before the threads start, so the first load cannot finish before the others ask.
    scores.Hold();
    std::vector<Answer> answers(16);
    std::vector<std::thread> threads;
    // Each thread writes its own element, and the vector is already at full size, so the
    // references stay valid.
    for (auto& answer : answers) threads.emplace_back([&] { answer = Ask(ranks, 2); });
    scores.WaitForCalls(1);
    std::this_thread::sleep_for(20ms);  // lets the others queue up behind the load
    scores.Release();
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(scores.Calls(), 1);
    // Of 1, 2, 2, 3 only the 3 is above 2, as ties do not count: 1 higher of 4.
    for (const auto& answer : answers) EXPECT_EQ(answer, (Answer{true, 1, 4}));
    EXPECT_EQ(Ask(ranks, 0, "leaderboard3"), (Answer{true, 4, 4})) << "each collection has its own copy";
    EXPECT_EQ(scores.Calls(), 2);
}

TEST(RankSnapshotsTest, AFailedLoadIsReportedAndTriedAgain) {
    FakeScores scores;
    scores.Set({}, /*fail=*/true);
    RankSnapshots ranks(scores.Loader(), 5s, [](const std::string&) {});
    EXPECT_FALSE(Ask(ranks, 1).ok);
    // Also clears the failure, since fail defaults to false. No scores is then a good answer of 0
    // of 0, not an error.
    scores.Set({});
    EXPECT_EQ(Ask(ranks, 1), (Answer{true, 0, 0}));
}

TEST(RankSnapshotsTest, ReloadsBehindAnAgingCopyOnceAndBeforeAnExpiredOne) {
    FakeScores scores;
    scores.Set({1, 2, 3});
    std::vector<std::string> log;
    RankSnapshots ranks(scores.Loader(), 10s, [&](const std::string& line) { log.push_back(line); });
    EXPECT_EQ(Ask(ranks, 1.5), (Answer{true, 2, 3}));
    scores.Set({1, 2, 3, 4});
    ranks.AdvanceClock(4s);
    EXPECT_EQ(Ask(ranks, 1.5), (Answer{true, 2, 3})) << "under half the staleness: no reload";
    EXPECT_EQ(scores.Calls(), 1);

    // Held before the clock moves to 4 + 2 = 6 s, past half of 10 s, so the reload cannot finish
    // and change the answers during the 20 requests.
    scores.Hold();
    ranks.AdvanceClock(2s);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Ask(ranks, 1.5), (Answer{true, 2, 3})) << "the old copy answers meanwhile";
    scores.WaitForCalls(2);
    EXPECT_EQ(scores.Calls(), 2) << "one reload however many requests saw the copy aging";
    scores.Release();
    Answer now;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Release only lets the reload go on, so the new copy shows up a little later; the deadline
    // keeps a lost reload from hanging the test.
    while ((now = Ask(ranks, 1.5)) != Answer{true, 3, 4} && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(now, (Answer{true, 3, 4}));

    scores.Set({1, 2, 3, 4, 5});
    // 11 s exceeds the 10 s staleness by itself, whatever age the reloaded copy has.
    ranks.AdvanceClock(11s);
    EXPECT_EQ(Ask(ranks, 1.5), (Answer{true, 4, 5})) << "past the staleness the copy is read before answering";
    EXPECT_TRUE(log.empty());
}

}  // namespace
