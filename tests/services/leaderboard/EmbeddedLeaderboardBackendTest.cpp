/*
 * Exercises a SQLite-backed document store through its asynchronous database interface: ranking,
 * replacing, deleting, failure replies, and what becomes of a damaged or unopenable file. A
 * request returns a task that a worker thread completes; Await turns it into a finished result,
 * while continuations for the main thread wait until the engine queue is drained. Several tests
 * close the database and open it again on the same file, so that what they read the second time
 * must have come from disk. Tests that write to the file directly do it before opening or after
 * closing, so no connection of the backend is active meanwhile.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "services/leaderboard/EmbeddedLeaderboardBackend.h"
#include "services/leaderboard/LeaderboardTestSupport.h"

using namespace services;
using leaderboardtest::Await;
using leaderboardtest::DrainUntil;

namespace {

class EmbeddedLeaderboardBackendTest : public leaderboardtest::LeaderboardFixture {
protected:
    // Returns the ids in the order the backend delivered them, so comparing the vector checks the
    // ranking as well as the membership. The success check is an EXPECT because ASSERT expands to
    // a bare return, which a function with a result cannot use.
    std::vector<std::string> TopIds(const std::string& collection, int limit = 10) {
        auto task = Await(
            db_->Collection(collection).OrderByDescending("score").Limit(limit).GetSnapshotAsync());
        EXPECT_TRUE(task.IsSuccessful()) << task.Error();
        std::vector<std::string> ids;
        for (const auto& document : task.Result().documents) ids.push_back(document.id);
        return ids;
    }

    std::vector<std::filesystem::path> CorruptCopies() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            // rfind with start position 0 can match only at the beginning, which makes it a prefix
            // test. Whatever follows the hyphen is left open, and subfolders of dir_ are not
            // searched.
            if (entry.path().filename().string().rfind("leaderboard.sqlite.corrupt-", 0) == 0) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
};

TEST_F(EmbeddedLeaderboardBackendTest, RepliesArriveOnTheMainThreadOnlyWhenDrained) {
    OpenDatabase();
    auto task = db_->Collection("leaderboard1").Document("dev").GetSnapshotAsync();
    std::atomic<int> completedOn{0};  // 1 main thread, 2 another thread
    // This callback does not go through the main-thread queue, so it sees the thread that really
    // completed the request. The flag is atomic because that thread writes it while the loop below
    // polls it.
    task.OnFinished([&](const Task<DocumentSnapshot>&) {
        completedOn = engine::MainThread::IsMainThread() ? 1 : 2;
    });
    bool ran = false;
    bool onMain = false;
    // The second continuation does go through the queue. It runs inside a drain on this thread, so
    // plain bools are enough here.
    ContinueWithOnMainThread(task, [&](const Task<DocumentSnapshot>& done) {
        ran = true;
        onMain = engine::MainThread::IsMainThread();
        EXPECT_TRUE(done.IsSuccessful());
        EXPECT_FALSE(done.Result().exists);
        EXPECT_EQ(done.Result().id, "dev");
    });

    // Wait for the worker without draining: the callback must still be waiting.
    for (int i = 0; i < 5000 && completedOn == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The polling loop gives up after 5000 sleeps of 1 ms, so a request that never completes fails
    // here instead of hanging the run.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(completedOn, 2) << "the request ran on the main thread";
    EXPECT_FALSE(ran);

    ASSERT_TRUE(DrainUntil([&] { return ran; }));
    EXPECT_TRUE(onMain);
}

// Twelve scored documents meet a limit of ten, so the two lowest, d7 and d3, must drop out. Their
// write order differs from their score order, so returning rows as stored would fail.
TEST_F(EmbeddedLeaderboardBackendTest, QueryOrdersByScoreDescendingWithTiesInWriteOrderAndHonoursTheLimit) {
    OpenDatabase();
    const std::pair<const char*, float> writes[] = {
        {"d50", 50.0f},   {"tieB", 172.8f}, {"d12", 12.5f}, {"d99", 99.0f},
        {"tieA", 172.8f}, {"d3", 3.0f},     {"d7", 7.0f},   {"d8", 8.0f},
        {"d9", 9.0f},     {"d10", 10.0f},   {"d11", 11.0f}, {"d200", 200.0f},
    };
    // "tieB" is written before "tieA": equal scores keep write order, not id order.
    for (const auto& [id, score] : writes)
        Put("leaderboard2", id, {{"name", std::string("n-") + id}, {"score", score}});
    // Two decoys: one has no score, the other has the highest score of all but sits in another
    // collection. A query that ignored the collection would list otherCollection first.
    Put("leaderboard2", "noScore", {{"name", "left out"}});
    Put("leaderboard1", "otherCollection", {{"name", "x"}, {"score", 1000.0f}});

    EXPECT_EQ(TopIds("leaderboard2"),
              (std::vector<std::string>{"d200", "tieB", "tieA", "d99", "d50", "d12", "d11", "d10",
                                        "d9", "d8"}));
    EXPECT_EQ(TopIds("leaderboard2", 3), (std::vector<std::string>{"d200", "tieB", "tieA"}));
    EXPECT_EQ(TopIds("leaderboardSurvivor2"), std::vector<std::string>{});

    auto task = Await(
        db_->Collection("leaderboard2").OrderByDescending("score").Limit(10).GetSnapshotAsync());
    const auto& top = task.Result().documents.at(1);
    EXPECT_TRUE(top.exists);
    EXPECT_EQ(top.ToDictionary().at("name").ToString(), "n-tieB");
    // 172.8f widened to double is about 172.8000031. The expected text shows that the score comes
    // back in its short form, without the digits that widening adds.
    EXPECT_EQ(top.ToDictionary().at("score").ToString(), "172.8");
}

TEST_F(EmbeddedLeaderboardBackendTest, SetReplacesTheWholeDocumentWithExactlyItsFields) {
    OpenDatabase();
    Put("leaderboard1", "dev", {{"name", "Ana"}, {"score", 50.0f}, {"extra", "gone later"}});
    EXPECT_EQ(Get("leaderboard1", "dev").fields,
              (FieldMap{{"name", "Ana"}, {"score", 50.0f}, {"extra", "gone later"}}));

    // The second write carries a name alone, so score and extra must vanish. A merge would keep
    // the old 50 and leave the document in the ranking.
    Put("leaderboard1", "dev", {{"name", "Bo"}});
    const DocumentSnapshot after = Get("leaderboard1", "dev");
    EXPECT_TRUE(after.exists);
    EXPECT_EQ(after.fields, (FieldMap{{"name", "Bo"}}));
    EXPECT_EQ(TopIds("leaderboard1"), std::vector<std::string>{})
        << "a document without score is not ranked";
}

TEST_F(EmbeddedLeaderboardBackendTest, NamesAndIdsFromOutsideAreStoredAsData) {
    OpenDatabase();
    // The collection name closes a string literal and starts a new statement, and the id holds
    // both kinds of quote plus non-ASCII UTF-8 bytes. If either were pasted into SQL text, the
    // later reads would fail or return other rows.
    const std::string collection = "lb'); DROP TABLE documents; --";
    const std::string id = "id\" OR 1=1 --'\xE2\x9C\x93";
    Put("leaderboard1", "keep", {{"name", "kept"}, {"score", 1.0f}});
    Put(collection, id, {{"name", "Robert'); --"}, {"score", 2.0f}});

    EXPECT_EQ(Get(collection, id).fields.at("name").ToString(), "Robert'); --");
    EXPECT_EQ(TopIds(collection), std::vector<std::string>{id});
    EXPECT_EQ(TopIds("leaderboard1"), std::vector<std::string>{"keep"});
    // The id "keep" exists in leaderboard1 alone, so finding it here would mean that the lookup
    // had ignored the collection.
    EXPECT_FALSE(Get(collection, "keep").exists);
}

TEST_F(EmbeddedLeaderboardBackendTest, DeletingADeviceRemovesItsDocumentsInEveryCollectionOnly) {
    OpenDatabase();
    Put("leaderboard1", "me", {{"name", "Ann"}, {"score", 10.0f}});
    Put("leaderboardSurvivor2", "me", {{"name", "Ann"}, {"score", 20.0f}});
    Put("leaderboard1", "you", {{"name", "Bo"}, {"score", 5.0f}});

    auto deleted = Await(db_->DeleteDeviceDocuments("me"));
    ASSERT_TRUE(deleted.IsSuccessful()) << deleted.Error();
    // The result counts the documents removed: one in each of two collections gives 2. Repeating
    // the call succeeds with 0, so having nothing to delete is not an error.
    EXPECT_EQ(deleted.Result(), 2);
    EXPECT_FALSE(Get("leaderboard1", "me").exists);
    EXPECT_FALSE(Get("leaderboardSurvivor2", "me").exists);
    EXPECT_EQ(TopIds("leaderboard1"), std::vector<std::string>{"you"});
    auto again = Await(db_->DeleteDeviceDocuments("me"));
    ASSERT_TRUE(again.IsSuccessful());
    EXPECT_EQ(again.Result(), 0);

    backend_->SetFailAll(true, "disk gone");
    auto failed = Await(db_->DeleteDeviceDocuments("you"));
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_EQ(failed.Error(), "disk gone");
}

TEST_F(EmbeddedLeaderboardBackendTest, ShutdownFinishesQueuedWritesAndLateRepliesAreHarmless) {
    OpenDatabase();
    // The delay makes it likely that writes are still queued when the database is closed, which is
    // the case under test.
    backend_->SetLatency(std::chrono::milliseconds(20));
    std::vector<Task<void>> writes;
    for (int i = 0; i < 3; ++i) {
        writes.push_back(db_->Collection("leaderboard3")
                             .Document("dev" + std::to_string(i))
                             .SetAsync({{"name", "p"}, {"score", static_cast<float>(i)}}));
    }
    int replies = 0;
    for (const auto& write : writes) {
        // Each continuation adds 1 for a successful write and 0 for a failed one, so the total of
        // 3 below also proves that none was failed by the shutdown.
        ContinueWithOnMainThread(write,
                                 [&](const Task<void>& done) { replies += done.IsSuccessful(); });
    }
    CloseDatabase();  // the backend and its worker are gone from here on

    for (const auto& write : writes) EXPECT_TRUE(write.IsCompleted());
    // The continuations outlive the backend in the main-thread queue. Running them now must work
    // from the task's own state, without touching the destroyed worker.
    engine::MainThread::Drain();
    EXPECT_EQ(replies, 3);

    OpenDatabase();
    EXPECT_EQ(TopIds("leaderboard3"), (std::vector<std::string>{"dev2", "dev1", "dev0"}));
}

TEST_F(EmbeddedLeaderboardBackendTest, FailAllFailsRequestsMadeWhileSet) {
    OpenDatabase();
    backend_->SetFailAll(true, "offline");
    auto write = Await(db_->Collection("leaderboard1").Document("dev").SetAsync({{"score", 1.0f}}));
    auto query = Await(
        db_->Collection("leaderboard1").OrderByDescending("score").Limit(10).GetSnapshotAsync());
    EXPECT_EQ(write.Error(), "offline");
    EXPECT_EQ(query.Error(), "offline");

    // Failing has to be switched off before the read, which would otherwise fail too and say
    // nothing about what was stored.
    backend_->SetFailAll(false);
    EXPECT_FALSE(Get("leaderboard1", "dev").exists) << "a failed write stored something";
}

TEST_F(EmbeddedLeaderboardBackendTest, CorruptFileIsMovedAsideAndAFreshOneStarted) {
    const std::string garbage(4096, 'x');
    // The temporary stream is destroyed at the end of the statement, so the garbage is flushed to
    // the file before the database opens it.
    std::ofstream(dbPath_, std::ios::binary) << garbage;

    OpenDatabase();
    Put("leaderboard1", "dev", {{"name", "Ana"}, {"score", 10.0f}});
    EXPECT_EQ(Get("leaderboard1", "dev").fields.at("name").ToString(), "Ana");

    const auto copies = CorruptCopies();
    ASSERT_EQ(copies.size(), 1u);
    std::ifstream in(copies[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage)
        << "the damaged file was not kept";
    EXPECT_EQ(LinesContaining("was corrupt"), 1);

    // The fresh file is healthy: reopening it moves nothing.
    CloseDatabase();
    OpenDatabase();
    EXPECT_TRUE(Get("leaderboard1", "dev").exists);
    EXPECT_EQ(CorruptCopies().size(), 1u);
}

TEST_F(EmbeddedLeaderboardBackendTest, AnEmptyFileIsLoggedNotTakenSilentlyAsNew) {
    // Opening for output creates the file, and nothing is written to it, so it exists with a
    // length of zero.
    std::ofstream(dbPath_, std::ios::binary).flush();
    OpenDatabase();
    Put("leaderboard1", "dev", {{"name", "Ana"}, {"score", 10.0f}});
    EXPECT_EQ(LinesContaining(dbPath_ + " is an empty file (0 bytes)"), 1) << LogText();
    CloseDatabase();
    OpenDatabase();
    EXPECT_TRUE(Get("leaderboard1", "dev").exists);
    EXPECT_EQ(LinesContaining("is an empty file"), 1) << "a store with something in it is not empty";
}

TEST_F(EmbeddedLeaderboardBackendTest, DamagedPagesAreMovedAsideToo) {
    OpenDatabase();
    // 200 names of 100 characters make at least 20,000 bytes, so the rows cannot fit on one
    // 4096-byte page and the second page is certain to be in use.
    for (int i = 0; i < 200; ++i) {
        Put("leaderboard1", "device-" + std::to_string(i),
            {{"name", std::string(100, 'n')}, {"score", float(i)}});
    }
    CloseDatabase();
    {
        // Scribble over the second page, where the table's rows begin.
        std::fstream file(dbPath_, std::ios::binary | std::ios::in | std::ios::out);
        // With 4096-byte pages this is offset 4112, just inside the second page, and the 1000
        // bytes end at 5112. The file header on the first page stays intact, so the damage differs
        // from a file that is not a database at all. Opening with both in and out keeps the
        // existing contents, where out alone would truncate them.
        file.seekp(4096 + 16);
        const std::string junk(1000, '\xA5');
        file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }

    OpenDatabase();
    EXPECT_FALSE(Get("leaderboard1", "device-5").exists) << "reading went on in the damaged file";
    Put("leaderboard1", "dev", {{"score", 1.0f}});
    EXPECT_EQ(TopIds("leaderboard1"), std::vector<std::string>{"dev"});
    EXPECT_EQ(CorruptCopies().size(), 1u);
}

TEST_F(EmbeddedLeaderboardBackendTest, UnopenableFileFailsEveryRequestAndIsTriedAgainLater) {
    const std::string path = (dir_ / "not-yet" / "leaderboard.sqlite").string();
    // The parent folder does not exist, and SQLite creates a missing file but not a missing
    // folder, so opening must fail.
    OpenDatabase(path);
    auto read = Await(db_->Collection("leaderboard1").Document("dev").GetSnapshotAsync());
    auto write = Await(db_->Collection("leaderboard1").Document("dev").SetAsync({{"score", 1.0f}}));
    EXPECT_TRUE(read.IsFaulted());
    EXPECT_TRUE(write.IsFaulted());
    EXPECT_NE(write.Error().find("cannot open"), std::string::npos) << write.Error();
    EXPECT_TRUE(CorruptCopies().empty());

    std::filesystem::create_directories(dir_ / "not-yet");
    // The same open database is used again without a reopen, so the backend itself must retry the
    // file on a later request.
    auto retry = Await(db_->Collection("leaderboard1").Document("dev").SetAsync({{"score", 1.0f}}));
    EXPECT_TRUE(retry.IsSuccessful()) << retry.Error();
}

TEST_F(EmbeddedLeaderboardBackendTest, DirectoryInPlaceOfTheFileIsUnopenableNotCorrupt) {
    OpenDatabase(dir_.string());
    auto read = Await(db_->Collection("leaderboard1").Document("dev").GetSnapshotAsync());
    EXPECT_TRUE(read.IsFaulted());
    EXPECT_NE(read.Error(), "");
    // Treating the folder as a damaged file would have renamed the directory that holds the whole
    // test.
    EXPECT_TRUE(std::filesystem::is_directory(dir_));
    EXPECT_TRUE(CorruptCopies().empty());
}

TEST_F(EmbeddedLeaderboardBackendTest, ReadTopTenListsRankNameScoreAndIdReadOnly) {
    OpenDatabase();
    for (int i = 1; i <= 11; ++i) {
        Put("leaderboardSurvivor1", "dev" + std::to_string(i),
            {{"name", std::string("P").append(std::to_string(i))}, {"score", i * 10.8f}});
    }
    CloseDatabase();

    const auto top = ReadTopTen(dbPath_, "leaderboardSurvivor1");
    ASSERT_EQ(top.size(), 10u);
    for (int rank = 1; rank <= 10; ++rank) {
        const auto& entry = top[rank - 1];
        // Scores grow with the number in the name, so rank 1 is P11 and rank 10 is P2. P1, with
        // 10.8, is the eleventh and is cut off.
        const int n = 12 - rank;
        EXPECT_EQ(entry.rank, rank);
        EXPECT_EQ(entry.name, std::string("P").append(std::to_string(n)));
        EXPECT_EQ(entry.score, FieldValue(n * 10.8f).ToString());
        EXPECT_EQ(entry.id, "dev" + std::to_string(n));
    }
    EXPECT_EQ(top[0].score, "118.8");

    // The marker text tells an error that was never written from one that was cleared.
    std::string error = "untouched";
    EXPECT_TRUE(ReadTopTen(dbPath_, "leaderboard1", &error).empty());
    EXPECT_EQ(error, "untouched") << "an empty collection is not an error";

    const std::string missing = (dir_ / "missing.sqlite").string();
    EXPECT_TRUE(ReadTopTen(missing, "leaderboard1", &error).empty());
    EXPECT_NE(error, "untouched");
    EXPECT_FALSE(std::filesystem::exists(missing)) << "the reader created a database file";
}

TEST_F(EmbeddedLeaderboardBackendTest, DocumentsWhoseScoreIsNotANumberAreLeftOutOfTheRanking) {
    OpenDatabase();
    Put("leaderboard1", "good", {{"name", "A"}, {"score", 99.5f}});
    Put("leaderboard1", "text", {{"name", "B"}, {"score", "abc"}});
    // A score that only looks numeric must not be converted, or "1000" would lead the ranking.
    // SQLite also sorts text above numbers in descending order, so an unfiltered query would put
    // both strings on top.
    Put("leaderboard1", "digits", {{"name", "C"}, {"score", "1000"}});
    Put("leaderboard1", "low", {{"name", "D"}, {"score", 1.0f}});
    Put("leaderboard1", "none", {{"name", "E"}});
    EXPECT_EQ(TopIds("leaderboard1"), (std::vector<std::string>{"good", "low"}));
}

#ifndef _WIN32
TEST_F(EmbeddedLeaderboardBackendTest, ReadTopTenRecoversAJournalLeftByAKilledWriter) {
    OpenDatabase();
    Put("leaderboard1", "dev1", {{"name", "Ana"}, {"score", 50.0f}});
    CloseDatabase();

    // A writer killed in the middle of a big transaction leaves a hot journal and a
    // half-written file behind.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(dbPath_.c_str(), &db);
        // A cache of one page forces SQLite to write changed pages into the file before any
        // commit, after saving the originals in the journal. There is no COMMIT, and every
        // inserted score is far above 50, so one surviving row would take first place.
        sqlite3_exec(db,
                     "PRAGMA cache_size=1; BEGIN;"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<3000)"
                     " INSERT INTO documents SELECT 'leaderboard1', 'x'||i, '{\"score\":1e9}', 100+i FROM n;",
                     nullptr, nullptr, nullptr);
        // _exit skips destructors and exit handlers, so the connection is never closed and the
        // transaction is not rolled back. It also keeps the child from running the rest of the
        // test program.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Without a journal on disk the read below would prove nothing about recovery, so this
    // precondition is asserted first.
    ASSERT_TRUE(std::filesystem::exists(dbPath_ + "-journal"));

    std::string error;
    bool writable = false;
    // Rolling back a hot journal changes the database file, which a purely read-only connection
    // cannot do. The test therefore expects the writable flag to be set along with the recovered
    // row.
    const auto top = ReadTopTen(dbPath_, "leaderboard1", &error, &writable);
    EXPECT_EQ(error, "");
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].name, "Ana");
    EXPECT_TRUE(writable);
}
#endif

}  // namespace
