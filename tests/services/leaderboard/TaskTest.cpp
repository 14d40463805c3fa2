/*
 * Pins down the rules the leaderboard code relies on: a task completes once, and its callbacks
 * wait in the main-thread queue until that is drained, whichever thread completed it. The tests
 * attach callbacks before, during and after completion, then drain by hand and look at what ran.
 * Two further tests cover how FieldValue turns into text and how a database without a backend
 * answers.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "services/leaderboard/DocumentDatabase.h"
#include "services/leaderboard/FieldValue.h"
#include "services/leaderboard/LeaderboardTestSupport.h"
#include "services/leaderboard/Task.h"

using services::ContinueWithOnMainThread;
using services::FieldValue;
using services::Task;
using services::TaskCompletionSource;

namespace {

// The main-thread queue is shared by the whole process, so it is emptied on both sides of each
// test.
class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::BindToCurrentThread();
        engine::MainThread::Clear();
    }
    void TearDown() override { engine::MainThread::Clear(); }
};

TEST_F(TaskTest, CallbackAttachedBeforeCompletionRunsOnMainThreadOnlyWhenDrained) {
    TaskCompletionSource<int> source;
    const Task<int> task = source.GetTask();
    int seen = 0;
    bool onMain = false;
    ContinueWithOnMainThread(task, [&](const Task<int>& done) {
        seen = done.Result();
        onMain = engine::MainThread::IsMainThread();
    });

    // The thread completes the task through its own copy of source, which works because copies
    // share one state.
    std::thread worker([source]() mutable { source.SetResult(42); });
    worker.join();
    // After the join the task is already complete, yet seen must still be 0: completing only
    // queues the callback.
    ASSERT_TRUE(task.IsSuccessful());
    EXPECT_EQ(seen, 0) << "ran before the main thread drained its queue";

    engine::MainThread::Drain();
    EXPECT_EQ(seen, 42);
    EXPECT_TRUE(onMain);
}

TEST_F(TaskTest, CallbackAttachedAfterCompletionIsStillPostedNotRunInline) {
    TaskCompletionSource<std::string> source;
    source.SetError("offline");
    bool ran = false;
    ContinueWithOnMainThread(source.GetTask(), [&](const Task<std::string>& done) {
        ran = true;
        EXPECT_TRUE(done.IsFaulted());
        EXPECT_EQ(done.Error(), "offline");
        // A failed task still has a readable Result, here the empty string.
        EXPECT_EQ(done.Result(), "");
    });
    EXPECT_FALSE(ran);
    // Drain returns how many callbacks it ran, so this also shows that the callback was queued
    // exactly once.
    EXPECT_EQ(engine::MainThread::Drain(), 1);
    EXPECT_TRUE(ran);
}

// Attaching races with completion, so a callback may be registered before or after the result is
// set. Either way it must run once: 4 threads times 50 callbacks gives 200.
TEST_F(TaskTest, FirstCompletionWinsAndEveryCallbackRunsOnce) {
    TaskCompletionSource<void> source;
    const Task<void> task = source.GetTask();
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_FALSE(task.IsSuccessful());

    std::atomic<int> runs{0};
    // Attach from several threads while another completes it twice.
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            for (int k = 0; k < 50; ++k)
                ContinueWithOnMainThread(task, [&](const Task<void>&) { ++runs; });
        });
    }
    // The second completion is ignored, which is why the task ends up successful with an empty
    // error.
    threads.emplace_back([source]() mutable {
        source.SetResult();
        source.SetError("too late");
    });
    // All threads must be finished before the drain, or callbacks attached later would be missing
    // from the count.
    for (auto& thread : threads) thread.join();

    engine::MainThread::Drain();
    EXPECT_EQ(runs, 200);
    EXPECT_TRUE(task.IsSuccessful());
    EXPECT_EQ(task.Error(), "");
}

TEST_F(TaskTest, QueuedReplyOutlivesItsSource) {
    auto source = std::make_unique<TaskCompletionSource<int>>();
    bool ran = false;
    ContinueWithOnMainThread(source->GetTask(),
                             [&](const Task<int>& done) { ran = done.Result() == 7; });
    source->SetResult(7);
    // The source is gone before the callback runs, so the queued reply must keep the result alive
    // by itself.
    source.reset();
    engine::MainThread::Drain();
    EXPECT_TRUE(ran);
}

// 172.8f widened to double is about 172.80000305, yet it must print as "172.8". Whole numbers lose
// their decimals, so 100.0f gives "100", and an empty value gives an empty text.
TEST(FieldValueTest, NumbersPrintAsTheFloatTheyWereWrittenFrom) {
    struct Case {
        FieldValue value;
        std::string text;
    };
    const Case cases[] = {
        {FieldValue(172.8f), "172.8"},
        {FieldValue(12.5f), "12.5"},
        {FieldValue(100.0f), "100"},
        {FieldValue(0.1f), "0.1"},
        {FieldValue(static_cast<double>(172.8f)), "172.8"},  // as read back from storage
        {FieldValue(0), "0"},
        {FieldValue(-3.25f), "-3.25"},
        {FieldValue("Ana"), "Ana"},
        {FieldValue(std::string("172.8")), "172.8"},
        {FieldValue(), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.ToString(), c.text);
    EXPECT_TRUE(FieldValue(1.5f).IsNumber());
    EXPECT_TRUE(FieldValue("1.5").IsString());
    // Both print as "1.5", but a number and a text never compare equal, so comparing field maps
    // also checks the kind of each value.
    EXPECT_NE(FieldValue(1.5f), FieldValue("1.5"));
}

// Query, read and write must each complete as failed. A request left pending would hold Await
// until its time-out.
TEST(DocumentDatabaseTest, WithoutBackendEveryRequestFailsWithAReason) {
    // Await drains the main-thread queue, and this test has no fixture to bind the thread for it.
    engine::MainThread::BindToCurrentThread();
    services::DocumentDatabase db;
    auto query = leaderboardtest::Await(
        db.Collection("leaderboard1").OrderByDescending("score").Limit(10).GetSnapshotAsync());
    auto read =
        leaderboardtest::Await(db.Collection("leaderboard1").Document("dev").GetSnapshotAsync());
    auto write = leaderboardtest::Await(
        db.Collection("leaderboard1").Document("dev").SetAsync({{"name", "x"}}));
    for (const std::string& error : {query.Error(), read.Error(), write.Error()}) {
        EXPECT_NE(error, "");
    }
    EXPECT_TRUE(query.IsFaulted() && read.IsFaulted() && write.IsFaulted());
    engine::MainThread::Clear();
}

}  // namespace
