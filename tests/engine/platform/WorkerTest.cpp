// The engine's worker: jobs run in order off the main thread and reply through the
// main-thread queue; a caller can take a job back (run it here, or drop it); stopping
// settles every job; frames wait only for the workers that say so.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/platform/Worker.h"

namespace {

using engine::MainThread;
using engine::WorkItem;
using engine::Worker;

// Holds the worker inside a job until released, so that what is queued behind it waits.
struct Gate {
    std::atomic<bool> entered{false}, open{false};
    std::function<void()> Job() {
        return [this] {
            entered = true;
            while (!open) std::this_thread::yield();
        };
    }
    void WaitUntilEntered() const {
        while (!entered) std::this_thread::yield();
    }
};

class WorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainThread::BindToCurrentThread();
        MainThread::Clear();
    }
    void TearDown() override { MainThread::Clear(); }
};

TEST_F(WorkerTest, RunsJobsInOrderOffTheMainThreadAndRepliesOnIt) {
    Worker worker("test");
    std::vector<int> order;  // written on the worker, read after Finish
    std::atomic<bool> anyOnMain{false};
    int replies = 0;
    bool replyOnMain = false;
    for (int i = 0; i < 20; ++i) {
        worker.Submit([&, i] {
            order.push_back(i);
            if (MainThread::IsMainThread()) anyOnMain = true;
            MainThread::Post([&] {
                ++replies;
                replyOnMain = MainThread::IsMainThread();
            });
        });
    }
    worker.Finish();
    EXPECT_EQ(worker.Pending(), 0);
    EXPECT_FALSE(anyOnMain);
    std::vector<int> expected(20);
    for (int i = 0; i < 20; ++i) expected[i] = i;
    EXPECT_EQ(order, expected);
    EXPECT_EQ(replies, 0) << "replies wait for the main thread's queue";
    EXPECT_EQ(MainThread::Drain(), 20);
    EXPECT_EQ(replies, 20);
    EXPECT_TRUE(replyOnMain);
}

TEST_F(WorkerTest, AJobTakenBackRunsOnceWhereItIsTakenOrNotAtAll) {
    Worker worker("test");
    Gate gate;
    worker.Submit(gate.Job());
    gate.WaitUntilEntered();

    std::atomic<int> finishedRuns{0}, cancelledRuns{0};
    std::thread::id ranOn;
    auto finished = worker.Submit([&] {
        ++finishedRuns;
        ranOn = std::this_thread::get_id();
    });
    auto cancelled = worker.Submit([&] { ++cancelledRuns; });
    EXPECT_EQ(worker.Pending(), 3);

    finished->Finish();  // the worker is busy: it runs here
    EXPECT_TRUE(finished->Done());
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(cancelled->Cancel());
    EXPECT_TRUE(cancelled->Cancelled());
    EXPECT_EQ(worker.Pending(), 1) << "only the gate is left";

    gate.open = true;
    worker.Finish();
    EXPECT_EQ(finishedRuns, 1) << "the worker skips what was taken";
    EXPECT_EQ(cancelledRuns, 0);
    EXPECT_FALSE(finished->Cancel()) << "a job done cannot be cancelled";

    // A cancelled job that is wanted after all still runs when finished.
    cancelled->Finish();
    EXPECT_EQ(cancelledRuns, 1);
    EXPECT_EQ(worker.Pending(), 0);
}

TEST_F(WorkerTest, FinishWaitsForAJobUnderWay) {
    Worker worker("test");
    Gate gate;
    std::atomic<bool> after{false};
    auto item = worker.Submit([&] {
        gate.Job()();
        after = true;
    });
    gate.WaitUntilEntered();
    EXPECT_FALSE(item->Cancel()) << "it is running";
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.open = true;
    });
    item->Finish();
    EXPECT_TRUE(after);
    EXPECT_TRUE(item->Done());
    opener.join();
}

TEST_F(WorkerTest, StopDropsWhatIsQueuedAndALaterJobStartsItAgain) {
    Worker worker("test");
    Gate gate;
    worker.Submit(gate.Job());
    gate.WaitUntilEntered();
    std::atomic<int> runs{0};
    std::vector<std::shared_ptr<WorkItem>> queued;
    for (int i = 0; i < 10; ++i) queued.push_back(worker.Submit([&] { ++runs; }));

    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.open = true;
    });
    worker.Stop();  // waits for the gate's job, drops the rest
    opener.join();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(worker.Pending(), 0);
    for (auto& item : queued) EXPECT_TRUE(item->Cancelled());

    auto again = worker.Submit([&] { ++runs; });
    worker.Finish();
    EXPECT_TRUE(again->Done());
    EXPECT_EQ(runs, 1);
    // An item is given once: a second Submit of a done or dropped one is ignored.
    worker.Submit(again);
    worker.Submit(queued[0]);
    worker.Finish();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(worker.Pending(), 0);
}

TEST_F(WorkerTest, AJobAfterTheQueueRanDryRunsWhetherTheThreadEndedOrWaited) {
    for (Worker::Idle idle : {Worker::Idle::EndThread, Worker::Idle::KeepThread}) {
        Worker worker("test", Worker::Frames::DoNotWait, idle);
        std::thread::id first, second;
        worker.Submit([&] { first = std::this_thread::get_id(); });
        worker.Finish();  // an ending thread is gone by now
        auto later = worker.Submit([&] { second = std::this_thread::get_id(); });
        worker.Finish();
        EXPECT_TRUE(later->Done());
        EXPECT_NE(second, std::thread::id());
        EXPECT_NE(second, std::this_thread::get_id());
        if (idle == Worker::Idle::KeepThread) {
            EXPECT_EQ(first, second) << "the same thread waited for it";
        }
    }
}

TEST_F(WorkerTest, OnlyAWorkerThatFramesWaitForCountsAsWorkInProgress) {
    // Labels of an earlier test may still be drawn on the text worker: they settle first.
    for (int i = 0; i < 2000 && MainThread::WorkInProgress() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const int before = MainThread::WorkInProgress();
    for (Worker::Frames frames : {Worker::Frames::Wait, Worker::Frames::DoNotWait}) {
        Worker worker("test", frames);
        Gate gate;
        worker.Submit(gate.Job());
        gate.WaitUntilEntered();
        auto queued = worker.Submit([] {});
        const int counted = frames == Worker::Frames::Wait ? 2 : 0;
        EXPECT_EQ(MainThread::WorkInProgress() - before, counted);
        queued->Cancel();
        EXPECT_EQ(MainThread::WorkInProgress() - before, counted / 2);
        gate.open = true;
        worker.Finish();
        EXPECT_EQ(MainThread::WorkInProgress(), before);
    }
}

}  // namespace
