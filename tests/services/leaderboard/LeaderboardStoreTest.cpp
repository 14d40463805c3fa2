/*
 * Runs a LeaderboardStore against an embedded document database in a scratch folder and checks
 * what it returns, logs and stores. Replies arrive through the main-thread queue, so the Load and
 * SaveBest helpers start a request, drain until its outcome shows up in the log, and then return
 * what the callback delivered. The log keeps growing during a test, which is why the helpers wait
 * for a count to rise and not merely for a line to be present. Tests that need control between
 * request and reply call the store directly, and the last one uses a default-constructed store on
 * the configured backend.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "services/leaderboard/LeaderboardStore.h"
#include "services/leaderboard/LeaderboardTestSupport.h"

using namespace services;
using leaderboardtest::DrainUntil;

namespace {

using Rows = std::vector<LeaderboardStore::Row>;

class LeaderboardStoreTest : public leaderboardtest::LeaderboardFixture {
protected:
    void SetUp() override {
        LeaderboardFixture::SetUp();
        // The base SetUp must run first, because OpenDatabase uses the dbPath_ it fills in.
        store_ = std::make_unique<LeaderboardStore>(OpenDatabase());
    }
    void TearDown() override {
        // The store was built on the fixture's database, so it goes before the base class closes
        // that database.
        store_.reset();
        LeaderboardFixture::TearDown();
    }

    // Loads the top ten; nullopt when the callback was not called (the request failed).
    std::optional<Rows> Load(const std::string& collection) {
        std::optional<Rows> rows;
        // One line marks success and the other failure, so the wait ends either way. The colon
        // right after "leaderboard" matters: a failed SaveBest read logs "Failed to read
        // leaderboard document", which must not count here.
        const int before = LinesContaining("Read all data from the users collection.") +
                           LinesContaining("Failed to read leaderboard:");
        store_->LoadTopTen(collection, [&](Rows loaded) { rows = std::move(loaded); });
        EXPECT_TRUE(DrainUntil([&] {
            return LinesContaining("Read all data from the users collection.") +
                       LinesContaining("Failed to read leaderboard:") >
                   before;
        }));
        // The wait ended on a log line, not on the callback. This drain runs a callback that is
        // still queued, which must happen before returning since it writes to the local rows.
        engine::MainThread::Drain();
        return rows;
    }

    // Runs SaveBest to its end. Returns whether onSaved was called (a write was made).
    bool SaveBest(const std::string& collection, const std::string& name, float score) {
        bool saved = false;
        // These three lines report the outcome of the read that SaveBest starts with: no document,
        // a document found, or a failure. They appear whether or not a write follows, so a refused
        // score does not wait for the time-out.
        const int before = LinesContaining("does not exist!") + LinesContaining("document:") +
                           LinesContaining("Failed to read leaderboard document");
        store_->SaveBest(collection, kDevice, name, score, [&] { saved = true; });
        EXPECT_TRUE(DrainUntil([&] {
            return LinesContaining("does not exist!") + LinesContaining("document:") +
                       LinesContaining("Failed to read leaderboard document") >
                   before;
        }));
        // A write, if one was made, was queued before this read, so it has finished by now.
        leaderboardtest::Await(db_->Collection(collection).Document(kDevice).GetSnapshotAsync());
        // Delivers a queued onSaved while saved is still in scope. The read above only has to
        // complete, so this also works when the backend is failing.
        engine::MainThread::Drain();
        return saved;
    }

    // Used as the document id, so repeated saves in one collection meet the same document.
    static constexpr const char* kDevice = "device-1";
    std::unique_ptr<LeaderboardStore> store_;
};

// Inserted as 172.8, 12.5, 99 and expected back as 172.8, 99, 12.5: rows are ordered by score,
// positions count from 1, and 99.0f prints as "99".
TEST_F(LeaderboardStoreTest, TopTenRowsCarryPositionNameAndPointsTexts) {
    Put("leaderboard2", "a", {{"name", "Ana"}, {"score", 172.8f}});
    Put("leaderboard2", "b", {{"name", "Bo"}, {"score", 12.5f}});
    Put("leaderboard2", "c", {{"name", "Cy"}, {"score", 99.0f}});

    const auto rows = Load("leaderboard2");
    ASSERT_TRUE(rows.has_value());
    // An assertion that stops the test, because the loop below indexes rows without checking the
    // size.
    ASSERT_EQ(rows->size(), 3u) << "fewer than ten documents give only that many rows";
    const std::vector<std::vector<std::string>> expected = {
        {"1", "Ana", "172.8"}, {"2", "Cy", "99"}, {"3", "Bo", "12.5"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*rows)[i].position, expected[i][0]);
        EXPECT_EQ((*rows)[i].name, expected[i][1]);
        EXPECT_EQ((*rows)[i].points, expected[i][2]);
    }
    EXPECT_EQ(LinesContaining("Read all data from the users collection."), 1);
}

// With no stored document there is nothing to beat, so even 0.5 is written and onSaved is called.
TEST_F(LeaderboardStoreTest, FirstSaveWritesWithoutComparison) {
    EXPECT_TRUE(SaveBest("leaderboard1", "Ana", 0.5f));
    EXPECT_TRUE(Logged("Document device-1 does not exist!"));
    EXPECT_TRUE(Logged("Added data to leaderboard"));
    EXPECT_EQ(Get("leaderboard1", kDevice).fields, (FieldMap{{"name", "Ana"}, {"score", 0.5f}}));
}

TEST_F(LeaderboardStoreTest, OnlyAHigherScoreReplacesTheStoredBest) {
    struct Case {
        const char* label;
        FieldMap stored;
        float score;
        bool written;
    };
    // An equal score does not count as better. A document without a score field is left alone even
    // against 500, while a score stored as the text "80" gives way to 90.
    const Case cases[] = {
        {"equal", {{"name", "Old"}, {"score", 172.8f}}, 172.8f, false},
        {"lower", {{"name", "Old"}, {"score", 172.8f}}, 100.0f, false},
        {"higher", {{"name", "Old"}, {"score", 172.8f}}, 172.9f, true},
        {"no score field", {{"name", "Old"}}, 500.0f, false},
        {"score stored as text", {{"name", "Old"}, {"score", "80"}}, 90.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Replaces the whole document left by the previous case. The "no score field" case depends
        // on that, as the document before it had a score.
        Put("leaderboard2", kDevice, c.stored);
        // The log spans all cases, so the check is relative: the count goes 0 to 1 at "higher",
        // stays 1 for "no score field" and reaches 2 at the text case.
        const int added = LinesContaining("Added data to leaderboard");

        EXPECT_EQ(SaveBest("leaderboard2", "New", c.score), c.written);
        EXPECT_TRUE(Logged("Document data for device-1 document:"));
        EXPECT_EQ(LinesContaining("Added data to leaderboard"), added + (c.written ? 1 : 0));
        const FieldMap expected =
            c.written ? FieldMap{{"name", "New"}, {"score", c.score}} : c.stored;
        EXPECT_EQ(Get("leaderboard2", kDevice).fields, expected);
    }
}

// The same device id is used in both collections. Were the 100 compared with the 500 in
// leaderboard3, it would be refused.
TEST_F(LeaderboardStoreTest, SurvivalSaveNeverTouchesTheIqCollection) {
    Put("leaderboard3", kDevice, {{"name", "Iq"}, {"score", 500.0f}});

    EXPECT_TRUE(SaveBest("leaderboardSurvivor3", "Surv", 100.0f))
        << "the IQ best must not block it";
    EXPECT_EQ(Get("leaderboardSurvivor3", kDevice).fields,
              (FieldMap{{"name", "Surv"}, {"score", 100.0f}}));
    EXPECT_EQ(Get("leaderboard3", kDevice).fields, (FieldMap{{"name", "Iq"}, {"score", 500.0f}}));

    const auto iqRows = Load("leaderboard3");
    ASSERT_TRUE(iqRows && iqRows->size() == 1u);
    EXPECT_EQ((*iqRows)[0].name, "Iq");
}

TEST_F(LeaderboardStoreTest, FailedWriteLogsItsReasonAndStillReloads) {
    bool reloaded = false;
    std::optional<Rows> rows;
    // Calls the store directly, since the backend has to start failing between the read and the
    // write. onSaved runs even when the write fails, so it means that a write was attempted, not
    // that it succeeded.
    store_->SaveBest("leaderboard1", kDevice, "Ana", 50.0f, [&] {
        reloaded = true;
        store_->LoadTopTen("leaderboard1", [&](Rows loaded) { rows = std::move(loaded); });
    });
    // The read is already queued and keeps working; the write it leads to is made after this.
    backend_->SetFailAll(true, "network unreachable");

    // Waiting for reloaded alone would be too early: it is set before the second request has been
    // answered.
    ASSERT_TRUE(DrainUntil(
        [&] { return reloaded && Logged("Failed to read leaderboard: network unreachable"); }));
    EXPECT_TRUE(Logged("Failed to add data to leaderboard: network unreachable"));
    EXPECT_FALSE(Logged("Added data to leaderboard"));
    EXPECT_FALSE(rows.has_value()) << "a failed reload must leave the rows as they are";

    // Get expects its read to succeed, so failures are switched off first. A missing document
    // still counts as a successful read, with exists false.
    backend_->SetFailAll(false);
    EXPECT_FALSE(Get("leaderboard1", kDevice).exists);
}

TEST_F(LeaderboardStoreTest, FailedReadChangesNothing) {
    Put("leaderboard1", kDevice, {{"name", "Old"}, {"score", 10.0f}});
    // Set after Put, which asserts that its own write succeeds.
    backend_->SetFailAll(true, "offline");

    EXPECT_FALSE(Load("leaderboard1").has_value());
    EXPECT_FALSE(SaveBest("leaderboard1", "New", 99.0f));
    EXPECT_TRUE(Logged("Failed to read leaderboard document device-1: offline"));
    // This line is logged once a stored document has been read, so its absence shows that the save
    // stopped at the failed read.
    EXPECT_FALSE(Logged("Document data for"));

    backend_->SetFailAll(false);
    EXPECT_EQ(Get("leaderboard1", kDevice).fields, (FieldMap{{"name", "Old"}, {"score", 10.0f}}));
}

TEST_F(LeaderboardStoreTest, LeftScreenDropsCallbacksButTheSaveStillCompletes) {
    bool loaded = false;
    bool saved = false;
    store_->LoadTopTen("leaderboard1", [&](Rows) { loaded = true; });
    store_->SaveBest("leaderboard1", kDevice, "Ana", 42.0f, [&] { saved = true; });
    // Nothing has been drained since the two requests, so neither callback can have run before the
    // store is destroyed.
    store_.reset();

    // No callback is expected any more, so the log is the only sign that the write finished. The
    // extra drain afterwards gives a stray callback its chance to run before the checks.
    ASSERT_TRUE(DrainUntil([&] { return Logged("Added data to leaderboard"); }));
    engine::MainThread::Drain();
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(saved);
    EXPECT_EQ(Get("leaderboard1", kDevice).fields, (FieldMap{{"name", "Ana"}, {"score", 42.0f}}));
}

// Does not use the fixture, so it binds the main thread, silences the log and cleans up by itself.
TEST(LeaderboardStoreDefaultInstanceTest, UsesTheConfiguredBackend) {
    engine::MainThread::BindToCurrentThread();
    engine::Log::SetQuiet(true);
    const auto dir = std::filesystem::temp_directory_path() /
                     ("cogniflux-leaderboard-default-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Has to come before the default-constructed store below, which works on the configured
    // backend.
    DocumentDatabase::Configure(std::make_unique<EmbeddedLeaderboardBackend>(
        (dir / EmbeddedLeaderboardBackend::kFileName).string()));
    {
        // The inner scope ends the store's life before the configured backend is taken away.
        LeaderboardStore store;
        bool saved = false;
        store.SaveBest("leaderboard1", "dev", "Ana", 12.5f, [&] { saved = true; });
        ASSERT_TRUE(DrainUntil([&] { return saved; }));

        std::optional<Rows> rows;
        store.LoadTopTen("leaderboard1", [&](Rows loaded) { rows = std::move(loaded); });
        ASSERT_TRUE(DrainUntil([&] { return rows.has_value(); }));
        ASSERT_EQ(rows->size(), 1u);
        EXPECT_EQ((*rows)[0].points, "12.5");
    }
    // Drops the backend before its folder is deleted, and keeps it from carrying over into later
    // tests.
    DocumentDatabase::Configure(nullptr);
    engine::MainThread::Clear();
    engine::Log::SetQuiet(false);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
