// The game's client of the leaderboard service, through the calls the screens make: against
// the real service on loopback (SQLite), against a service that is down (the offline
// outbox across a restart), and against a server that answers nonsense.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <nlohmann/json.hpp>

#include "server/ServiceFixture.h"
#include "services/leaderboard/HttpLeaderboardBackend.h"
#include "services/leaderboard/LeaderboardStore.h"
#include "services/leaderboard/LeaderboardTestSupport.h"

namespace {

using leaderboardtest::Await;
using leaderboardtest::DrainUntil;
using nlohmann::json;
namespace fs = std::filesystem;

// Runs a real service inside the test process and opens clients against it, one data folder per
// simulated installation. port_ outlives a stopped service, so a client can be pointed at a dead
// address and the service can return on the same one. The database file is named after
// generation_, so a plain restart finds the old documents again. http_ is borrowed from the
// backend that db_ owns and is valid only as long as that db_ is.
class HttpLeaderboardBackendTest : public leaderboardtest::LeaderboardFixture {
protected:
    void TearDown() override {
        // The switch is static and would otherwise stay off for the next test in this process.
        // After that the client is destroyed before the service it talks to, and the log is
        // printed before the base class tears down.
        services::HttpLeaderboardBackend::SetRequestsAllowed(true);
        db_.reset();
        service_.reset();
        if (HasFailure()) std::printf("--- the game's log:\n%s", LogText().c_str());
        LeaderboardFixture::TearDown();
    }
    void StartService(int port = 0) {
        server::ServiceOptions options;
        options.writesPerMinute = 0;
        options.logRequests = true;  // what reached the service, for the tests that must see nothing did
        // The old service has to go first, so that its port and its database file are released
        // before the new one takes them.
        service_.reset();
        service_ = std::make_unique<servertest::RunningService>(
            std::make_unique<server::SqliteStorage>((dir_ / ("service-" + std::to_string(generation_) + ".sqlite")).string(), 4),
            options, port);
        // Port 0 lets the system choose a free port, so the real number has to be read back. Later
        // restarts pass it in again.
        port_ = service_->Port();
    }
    // A new database file: the service forgets every device and score.
    void ReplaceServiceDatabase() {
        ++generation_;
        // Restarting on port_ keeps the address that an open client already holds, so to that
        // client the same service has merely lost its memory.
        StartService(port_);
    }
    void StopService() { service_.reset(); }

    // Opens a client on a data folder and makes it the current one. The previous client is
    // destroyed only after the new one has been built, so a test that reuses a folder calls
    // CloseDatabase first to keep two clients from working on the same files. The short timeouts
    // keep the tests against a dead or slow service brief.
    services::DocumentDatabase& OpenClient(const std::string& folder, const std::string& curlLibrary = "") {
        fs::create_directories(folder);
        services::HttpLeaderboardBackend::Options options;
        options.curlLibrary = curlLibrary;
        options.baseUrl = "http://127.0.0.1:" + std::to_string(port_) + "/";
        options.dataFolder = folder;
        options.connectTimeout = std::chrono::milliseconds(500);
        options.totalTimeout = std::chrono::milliseconds(2000);
        auto backend = std::make_unique<services::HttpLeaderboardBackend>(options);
        // The pointer has to be taken before the move, which hands ownership to the database and
        // leaves the local pointer empty.
        http_ = backend.get();
        db_ = std::make_unique<services::DocumentDatabase>(std::move(backend));
        return *db_;
    }
    // The ASSERT leaves only this helper, not the calling test, but the failure is still recorded.
    void FlushClient() { ASSERT_TRUE(Await(http_->Flush()).IsSuccessful()); }

    // LeaderboardStore::SaveBest as the results screen calls it, to its end.
    void SaveBest(const std::string& collection, const std::string& device, const std::string& name, float score) {
        services::LeaderboardStore store(*db_);
        store.SaveBest(collection, device, name, score, [] {});
        FlushClient();
        // The flush covers the backend's side. Part of the save continues on the main thread, so
        // the queue is drained until no save is pending, and only then may a test look at the
        // outbox or the service.
        ASSERT_TRUE(DrainUntil([] { return services::LeaderboardStore::PendingSaves() == 0; }));
    }
    std::vector<services::LeaderboardStore::Row> TopTen(const std::string& collection) {
        services::LeaderboardStore store(*db_);
        std::vector<services::LeaderboardStore::Row> rows;
        bool loaded = false;
        store.LoadTopTen(collection, [&](std::vector<services::LeaderboardStore::Row> r) {
            rows = std::move(r);
            loaded = true;
        });
        FlushClient();
        // A failed read never calls back, so the wait is limited to 500 ms and its result is
        // ignored. An empty list therefore stands for an empty board as well as for a failed read.
        DrainUntil([&] { return loaded; }, std::chrono::milliseconds(500));
        return rows;
    }
    // The rank as the results screen asks for it; nullopt when no answer came.
    std::optional<services::RankCount> Rank(const std::string& collection, float score) {
        services::LeaderboardStore store(*db_);
        std::optional<services::RankCount> answer;
        bool answered = false;
        store.LoadRank(collection, score, [&](std::optional<services::RankCount> a) {
            answer = a;
            answered = true;
        });
        FlushClient();
        // Unlike LoadTopTen, the rank has to call back even when it fails, with an empty optional.
        // A missing callback is an error here.
        EXPECT_TRUE(DrainUntil([&] { return answered; }));
        return answer;
    }
    // The requests the service answered (its request log), leaving out the test's own.
    std::vector<std::string> RequestsSeen() {
        std::vector<std::string> seen;
        for (const std::string& line : service_->Log()) {
            // A log line counts as a request when it begins with a method name and a space; other
            // lines of the service's log are passed over.
            if (line.rfind("GET ", 0) == 0 || line.rfind("PUT ", 0) == 0 || line.rfind("POST ", 0) == 0 ||
                line.rfind("DELETE ", 0) == 0) {
                seen.push_back(line);
            }
        }
        return seen;
    }
    // Asks the service directly, past the client and its outbox, to learn what was really stored.
    // No connection or any status other than 200 gives null. Calling value() on null throws, so a
    // test that expects a document also fails when there is none.
    json ServiceDocument(const std::string& collection, const std::string& device) {
        auto res = service_->Client().Get(("/v1/collections/" + collection + "/documents/" + device).c_str());
        if (!res || res->status != 200) return nullptr;
        return json::parse(res->body);
    }
    // This data folder's entry for the service in its token file.
    json TokenEntry(const std::string& folder) {
        std::ifstream in(fs::path(folder) / services::HttpLeaderboardBackend::kTokenFile);
        const json tokens = json::parse(in, nullptr, false);
        // The entry is keyed by the address without the trailing slash that OpenClient passes, so
        // the client has to normalize it. A missing or damaged file parses to a discarded value,
        // which is no object and ends up as null.
        const std::string base = "http://127.0.0.1:" + std::to_string(port_);
        return tokens.is_object() && tokens.contains(base) ? tokens[base] : json();
    }
    json Outbox(const std::string& folder) {
        std::ifstream in(fs::path(folder) / services::HttpLeaderboardBackend::kOutboxFile);
        // Null means that there is no outbox file. A file that cannot be parsed gives a discarded
        // value instead, which is not null, so checks for an empty outbox do not pass by accident
        // on a broken one.
        if (!in) return nullptr;
        return json::parse(in, nullptr, false);
    }

    std::unique_ptr<servertest::RunningService> service_;
    services::HttpLeaderboardBackend* http_ = nullptr;
    int port_ = 0;
    int generation_ = 0;
};

TEST_F(HttpLeaderboardBackendTest, SavesAndReadsThroughTheServiceWithAStoredToken) {
    StartService();
    const std::string one = (dir_ / "one").string(), two = (dir_ / "two").string();
    OpenClient(one);
    EXPECT_FALSE(Get("leaderboard2", "dev1").exists);
    SaveBest("leaderboard2", "dev1", "Ann", 150.5f);
    EXPECT_TRUE(Logged("Document dev1 does not exist!"));
    SaveBest("leaderboard2", "dev1", "Ann", 120.0f);  // lower: no write

    // The token is in the data folder, for the user only, and is used again after a restart.
    const fs::path tokenFile = fs::path(one) / services::HttpLeaderboardBackend::kTokenFile;
    struct stat info {};
    ASSERT_EQ(::stat(tokenFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);
    CloseDatabase();
    OpenClient(one);
    // 170.25 beats the stored 150.5, so this save needs a write and therefore a token, which after
    // the restart can only come from the folder.
    SaveBest("leaderboard2", "dev1", "Ann", 170.25f);
    EXPECT_EQ(LinesContaining("registered with the leaderboard service"), 1) << "one registration, then the stored token";

    OpenClient(two);
    SaveBest("leaderboard2", "dev2", "Bob", 99.0f);
    const auto rows = TopTen("leaderboard2");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, "Ann");
    EXPECT_EQ(rows[0].points, "170.25");
    EXPECT_EQ(rows[1].name, "Bob");
    EXPECT_EQ(rows[1].position, "2");

    // A write the service refuses for good (above the mode's highest score) is not queued.
    auto refused = Await(db_->Collection("leaderboard2").Document("dev2").SetAsync({{"name", "Bob"}, {"score", 999.0f}}));
    EXPECT_TRUE(refused.IsFaulted());
    EXPECT_NE(refused.Error().find("HTTP 400"), std::string::npos) << refused.Error();
    // A refusal with 400 is a final answer about this score. Queued, the write would be sent again
    // at later starts and refused each time.
    EXPECT_TRUE(Outbox(two).is_null());

    // The service lost its database: the device registers again and the save goes through.
    ReplaceServiceDatabase();
    // The client is still open and holds a token that the new database has never seen. The save
    // must get through within this one call, without a restart.
    SaveBest("leaderboardSurvivor1", "dev2", "Bob", 48.0f);
    EXPECT_EQ(ServiceDocument("leaderboardSurvivor1", "dev2").value("score", 0.0), 48.0);
    EXPECT_TRUE(Logged("refused this device's token; registering again"));
}

TEST_F(HttpLeaderboardBackendTest, OfflineSavesWaitInTheOutboxOnePerDocumentAndGoOutAtTheNextStart) {
    StartService();
    StopService();  // the port is known, nothing listens on it
    const std::string folder = (dir_ / "game").string();
    OpenClient(folder);

    // With the service down, each save is compared with what already waits for the same document.
    // 100 is queued, 90 is dropped, and 120 takes the place of 100 together with the new name.
    SaveBest("leaderboard2", "dev1", "Ann", 100.0f);
    SaveBest("leaderboard2", "dev1", "Ann", 90.0f);     // below what waits: nothing to add
    SaveBest("leaderboard2", "dev1", "Anna", 120.0f);   // replaces the waiting entry
    SaveBest("leaderboardSurvivor2", "dev1", "Ann", 40.0f);
    EXPECT_TRUE(TopTen("leaderboard2").empty()) << "a failed read shows nothing";

    const json waiting = Outbox(folder);
    ASSERT_TRUE(waiting.is_array()) << waiting;
    // Four saves leave two entries, one per collection and device. The replaced entry keeps its
    // place at the front.
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting[0].at("collection"), "leaderboard2");
    EXPECT_EQ(waiting[0].at("name"), "Anna");
    EXPECT_EQ(waiting[0].at("score"), 120.0);
    EXPECT_EQ(waiting[1].at("collection"), "leaderboardSurvivor2");

    // The game quits; later the service is back, and the game starts again.
    CloseDatabase();
    // The same port matches the address the client is given, and the unchanged generation_ reopens
    // the same service database.
    StartService(port_);
    OpenClient(folder);
    // Nothing is saved after this start, so whatever reaches the service now must have come out of
    // the outbox.
    FlushClient();
    EXPECT_TRUE(Outbox(folder).is_null()) << "sent, so no longer kept";
    EXPECT_EQ(ServiceDocument("leaderboard2", "dev1").value("name", ""), "Anna");
    EXPECT_EQ(ServiceDocument("leaderboard2", "dev1").value("score", 0.0), 120.0);
    EXPECT_EQ(ServiceDocument("leaderboardSurvivor2", "dev1").value("score", 0.0), 40.0);
    const auto rows = TopTen("leaderboard2");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].points, "120");
}

TEST_F(HttpLeaderboardBackendTest, TheRankSendsTheScoreAloneAndAnswersNothingWhenTheServiceIsDown) {
    StartService();
    OpenClient((dir_ / "game").string());
    SaveBest("leaderboard2", "dev1", "Ann", 100.0f);
    SaveBest("leaderboard2", "dev2", "Bo", 172.8f);
    SaveBest("leaderboard2", "dev3", "Cy", 50.0f);
    // The saves made requests of their own, so the rank requests are counted from this point on.
    const size_t before = RequestsSeen().size();
    const auto rank = Rank("leaderboard2", 172.8f);
    ASSERT_TRUE(rank.has_value());
    // higher counts scores strictly above the one asked about. Had 172.8f been rounded differently
    // on its way to the service than when it was saved, the player's own stored score could count
    // as higher and give 1.
    EXPECT_EQ(rank->higher, 0) << "the same float, sent whole, ties rather than passes";
    EXPECT_EQ(rank->total, 3);
    // Of 100, 172.8 and 50, the first two lie above 60.
    EXPECT_EQ(Rank("leaderboard2", 60.0f)->higher, 2);
    const std::vector<std::string> seen = RequestsSeen();
    // Two rank questions make exactly two requests, so asking for a rank brings no registration or
    // document read with it.
    ASSERT_EQ(seen.size(), before + 2);
    // The collection and the score, no device, no token.
    EXPECT_EQ(seen[before].rfind("GET /v1/collections/leaderboard2/rank?score=172.8", 0), 0u) << seen[before];
    EXPECT_EQ(seen[before].find("dev"), std::string::npos) << seen[before];
    StopService();
    EXPECT_FALSE(Rank("leaderboard2", 60.0f).has_value());
}

TEST_F(HttpLeaderboardBackendTest, WithTheOnlineBoardOffNothingLeavesAndNothingIsKeptForLater) {
    StartService();
    const std::string folder = (dir_ / "game").string();
    // Switched off before the client is opened, so the start itself is covered as well and may not
    // contact the service either.
    services::HttpLeaderboardBackend::SetRequestsAllowed(false);
    OpenClient(folder);
    SaveBest("leaderboard2", "dev1", "Ann", 100.0f);
    EXPECT_TRUE(TopTen("leaderboard2").empty());
    EXPECT_FALSE(Rank("leaderboard2", 60.0f).has_value());
    // The delete must fail rather than report success, since the documents on the service have not
    // been touched.
    EXPECT_TRUE(Await(db_->DeleteDeviceDocuments("dev1")).IsFaulted());
    // The message is evaluated only when the check fails, and then the list is not empty, so
    // front() has an element to return.
    EXPECT_TRUE(RequestsSeen().empty()) << RequestsSeen().front();
    EXPECT_TRUE(Outbox(folder).is_null()) << "a declined score is not sent later either";

    services::HttpLeaderboardBackend::SetRequestsAllowed(true);
    // The client has been open since before the switch, so it must look at the setting for each
    // request and not just once at its start. The same score is saved again because the first
    // attempt was discarded.
    SaveBest("leaderboard2", "dev1", "Ann", 100.0f);
    EXPECT_EQ(ServiceDocument("leaderboard2", "dev1").value("score", 0.0), 100.0);
}

// A machine without libcurl: one log line, the running service counts as unreachable, and
// the best score waits in the outbox until a start that has libcurl sends it.
TEST_F(HttpLeaderboardBackendTest, WithoutLibcurlScoresWaitInTheOutboxAfterOneLogLine) {
    StartService();
    const std::string folder = (dir_ / "game").string();
    const std::string absent = (dir_ / "libcurl.so.4").string();  // nothing there
    OpenClient(folder, absent);
    SaveBest("leaderboard2", "dev1", "Ann", 100.0f);
    // The read succeeds although nothing can be sent, because the waiting entry answers it. This
    // is also how a later save learns which score it has to beat.
    EXPECT_EQ(Get("leaderboard2", "dev1").fields.at("score").Number(), 100.0) << "read back from the outbox";
    CloseDatabase();
    OpenClient(folder, absent);  // the next start, still without it
    // The new client must load the waiting 100 from disk and replace it with 120, which leaves one
    // entry rather than two.
    SaveBest("leaderboard2", "dev1", "Ann", 120.0f);
    EXPECT_TRUE(ServiceDocument("leaderboard2", "dev1").is_null()) << "nothing reached the service";
    const json waiting = Outbox(folder);
    ASSERT_TRUE(waiting.is_array()) << waiting;
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].at("score"), 120.0);
    // Two clients were opened without the library, yet one line is expected, so the message may
    // not be repeated for each client.
    EXPECT_EQ(LinesContaining("libcurl cannot be loaded"), 1) << LogText();

    CloseDatabase();
    OpenClient(folder);  // libcurl installed
    FlushClient();
    EXPECT_EQ(ServiceDocument("leaderboard2", "dev1").value("score", 0.0), 120.0);
    EXPECT_TRUE(Outbox(folder).is_null());
}

TEST_F(HttpLeaderboardBackendTest, DeletingTheDeviceRemovesItsDocumentsThereAndItsTokenHere) {
    StartService();
    const std::string other = (dir_ / "other").string(), mine = (dir_ / "mine").string();
    // The second device lives in its own folder with its own token, so the delete below can be
    // checked for leaving other devices alone.
    OpenClient(other);
    SaveBest("leaderboard2", "dev2", "Bob", 80.0f);
    OpenClient(mine);
    SaveBest("leaderboard2", "dev1", "Ann", 150.0f);
    SaveBest("leaderboardSurvivor3", "dev1", "Ann", 30.0f);
    const fs::path tokenFile = fs::path(mine) / services::HttpLeaderboardBackend::kTokenFile;
    ASSERT_TRUE(fs::exists(tokenFile));

    auto deleted = Await(db_->DeleteDeviceDocuments("dev1"));
    ASSERT_TRUE(deleted.IsSuccessful()) << deleted.Error();
    // The count covers both collections that dev1 had written to, in a single request by device.
    EXPECT_EQ(deleted.Result(), 2);
    EXPECT_TRUE(ServiceDocument("leaderboard2", "dev1").is_null());
    EXPECT_TRUE(ServiceDocument("leaderboardSurvivor3", "dev1").is_null());
    EXPECT_EQ(ServiceDocument("leaderboard2", "dev2").value("score", 0.0), 80.0) << "another device keeps its own";
    EXPECT_FALSE(fs::exists(tokenFile)) << "the token of a deleted device is worthless";
    EXPECT_TRUE(Logged("deleted this device's 2 documents"));

    // Asked again (the token is gone, so no token goes): nothing is left, and that is no error.
    auto again = Await(db_->DeleteDeviceDocuments("dev1"));
    ASSERT_TRUE(again.IsSuccessful()) << again.Error();
    EXPECT_EQ(again.Result(), 0);
}

TEST_F(HttpLeaderboardBackendTest, ADeleteTheServiceCannotTakeFailsAndForgetsNothingUntilTold) {
    StartService();
    const std::string folder = (dir_ / "game").string();
    OpenClient(folder);
    SaveBest("leaderboard2", "dev1", "Ann", 150.0f);
    StopService();
    // From here on the service has 150 and the outbox 160. The two numbers let the end of the test
    // tell which one survived.
    SaveBest("leaderboard2", "dev1", "Ann", 160.0f);  // waits in the outbox
    ASSERT_EQ(Outbox(folder).size(), 1u);
    const fs::path tokenFile = fs::path(folder) / services::HttpLeaderboardBackend::kTokenFile;

    auto down = Await(db_->DeleteDeviceDocuments("dev1"));
    ASSERT_TRUE(down.IsFaulted());
    EXPECT_NE(down.Error().find("unreachable"), std::string::npos) << down.Error();
    EXPECT_TRUE(fs::exists(tokenFile)) << "the token is still needed to delete later";
    EXPECT_EQ(Outbox(folder).size(), 1u);

    // The player chose to delete here only: the token and the queued score are forgotten,
    // and nothing goes out when the service is back.
    ASSERT_TRUE(Await(db_->ForgetDevice("dev1")).IsSuccessful());
    EXPECT_TRUE(Outbox(folder).is_null());
    EXPECT_FALSE(fs::exists(tokenFile));
    CloseDatabase();
    StartService(port_);
    OpenClient(folder);
    FlushClient();
    // Still 150: had the queued 160 survived the forgetting, this start would have delivered it.
    EXPECT_EQ(ServiceDocument("leaderboard2", "dev1").value("score", 0.0), 150.0);

    // Without its token this data folder cannot delete the documents of the registered device.
    auto refused = Await(db_->DeleteDeviceDocuments("dev1"));
    // The service still has dev1 registered under the token that was just forgotten, so a delete
    // without it is refused. That differs from a device already deleted there, where the repeated
    // request succeeds with 0.
    ASSERT_TRUE(refused.IsFaulted());
    EXPECT_NE(refused.Error().find("HTTP 401"), std::string::npos) << refused.Error();
    EXPECT_EQ(ServiceDocument("leaderboard2", "dev1").value("score", 0.0), 150.0);
}

TEST_F(HttpLeaderboardBackendTest, ADamagedOutboxIsSkippedNotFatal) {
    StartService();
    const std::string folder = (dir_ / "game").string();
    // The folder is normally created by OpenClient, but here the outbox has to be in place before
    // the client starts and reads it.
    fs::create_directories(folder);
    // Both entries name the same document; the first has text for a score and the second the
    // number 64. Damage in one entry must cost that entry alone, so 64 still has to arrive.
    std::ofstream(fs::path(folder) / services::HttpLeaderboardBackend::kOutboxFile)
        << R"([{"collection":"leaderboard2","id":"dev1","name":"Ann","score":"high"},)"
        << R"( {"collection":"leaderboard2","id":"dev1","name":"Ann","score":64}])";
    OpenClient(folder);
    FlushClient();
    EXPECT_TRUE(Logged("damaged"));
    EXPECT_EQ(ServiceDocument("leaderboard2", "dev1").value("score", 0.0), 64.0);
}

TEST_F(HttpLeaderboardBackendTest, RepliesThatBreakTheProtocolFailTheRequestWithALogLine) {
    httplib::Server junk;
    // The collection name selects the kind of broken reply, so a single server covers every case
    // in the loop below.
    junk.Get(R"(/v1/collections/([^/]+)/top)", [](const httplib::Request& req, httplib::Response& res) {
        const std::string c = req.matches[1];
        if (c == "notjson") res.set_content("<html>oops</html>", "text/html");
        if (c == "types") res.set_content(R"({"documents":[{"id":7,"name":"x","score":"1"}]})", "application/json");
        if (c == "notlist") res.set_content(R"({"documents":{"id":"a"}})", "application/json");
        // Two megabytes of blanks followed by {} are still valid JSON, so the body's size alone
        // can be the reason to refuse it.
        if (c == "huge") res.set_content(std::string(2 * 1024 * 1024, ' ') + "{}", "application/json");
        if (c == "slow") {
            // The reply itself would be valid, but it comes after 1500 ms, while this client
            // allows 500 ms in total.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content(R"({"documents":[]})", "application/json");
        }
    });
    junk.Get(R"(/v1/collections/([^/]+)/documents/([^/]+))", [](const httplib::Request&, httplib::Response& res) {
        // Well formed and with status 200, but the id is never the one asked for, so the client
        // has to compare it with its request.
        res.set_content(R"({"id":"someone-else","name":"x","score":1})", "application/json");
    });
    junk.set_keep_alive_timeout(1);
    // Binding before the thread starts makes the port known in time for the client's address.
    port_ = junk.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { junk.listen_after_bind(); });

    services::HttpLeaderboardBackend::Options options;
    options.baseUrl = "http://127.0.0.1:" + std::to_string(port_);
    options.dataFolder = dir_.string();
    options.totalTimeout = std::chrono::milliseconds(500);
    auto backend = std::make_unique<services::HttpLeaderboardBackend>(options);
    db_ = std::make_unique<services::DocumentDatabase>(std::move(backend));
    for (const char* collection : {"notjson", "types", "notlist", "huge", "slow"}) {
        services::LeaderboardStore store(*db_);
        bool loaded = false;
        // The same broken reply is met twice: here through the store, which must not call back,
        // and then directly, where the task must be faulted and carry a message.
        store.LoadTopTen(collection, [&](auto) { loaded = true; });
        auto direct = Await(db_->Collection(collection).OrderByDescending("score").Limit(10).GetSnapshotAsync());
        EXPECT_TRUE(direct.IsFaulted()) << collection;
        EXPECT_FALSE(direct.Error().empty()) << collection;
        // The condition is never true, so this simply drains the queue for 20 ms and gives a wrong
        // callback the chance to run before loaded is checked.
        DrainUntil([] { return false; }, std::chrono::milliseconds(20));
        EXPECT_FALSE(loaded) << collection << ": the rows keep their content";
    }
    // A reply about another document is no answer: the read is answered as when offline,
    // so that a save after it is queued rather than dropped.
    const auto document = Await(db_->Collection("leaderboard2").Document("me").GetSnapshotAsync());
    ASSERT_TRUE(document.IsSuccessful()) << document.Error();
    EXPECT_FALSE(document.Result().exists);
    EXPECT_TRUE(Logged("answering the read of me from the offline queue"));
    // At least three, because notjson, types and notlist each break the expected form and each is
    // requested more than once. The oversized body has its own message, checked next.
    EXPECT_GE(LinesContaining("not what was expected"), 3);
    EXPECT_TRUE(Logged("larger than"));
    // Stopping makes the listening call return. Without it the join would wait forever.
    junk.stop();
    serving.join();
}

// A token that is lost or damaged (or a service that holds the device under a token this
// folder does not have: 409) never costs a score: the device goes on under a new id for
// the service alone, its own id stays, and the good token, put back, is used again.
TEST_F(HttpLeaderboardBackendTest, NoScoreIsLostToALostOrDamagedTokenAndAGoodOnePutBackIsUsedAgain) {
    StartService();
    const std::string folder = (dir_ / "game").string();
    const fs::path tokenFile = fs::path(folder) / services::HttpLeaderboardBackend::kTokenFile;
    OpenClient(folder);
    SaveBest("leaderboard2", "dev1", "Ann", 100.0f);
    ASSERT_EQ(ServiceDocument("leaderboard2", "dev1").value("score", 0.0), 100.0);
    // Copies the token file while it is still good; the last part of the test puts this copy back.
    const std::string goodTokens = [&] {
        std::ifstream in(tokenFile);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();

    // Lost while the service is down: the score waits under the device's own id ...
    fs::remove(tokenFile);
    StopService();
    SaveBest("leaderboard2", "dev1", "Ann", 120.0f);
    ASSERT_EQ(Outbox(folder).size(), 1u);
    EXPECT_EQ(Outbox(folder)[0].at("id"), "dev1");
    // ... and goes out, at the next start, under the device's new identity there.
    CloseDatabase();
    StartService(port_);
    OpenClient(folder);
    FlushClient();
    EXPECT_TRUE(Outbox(folder).is_null()) << Outbox(folder);
    const json lost = TokenEntry(folder);
    ASSERT_TRUE(lost.is_object()) << lost;
    EXPECT_EQ(lost.value("device", ""), "dev1") << "the device's own id stays";
    const std::string firstNew = lost.value("online", "");
    ASSERT_EQ(firstNew.size(), 32u) << lost;
    // The service holds dev1 under the lost token, so 120 cannot replace the 100 there. It is
    // stored under the new id, and the old document stays as it was.
    EXPECT_EQ(ServiceDocument("leaderboard2", firstNew).value("score", 0.0), 120.0);
    EXPECT_EQ(ServiceDocument("leaderboard2", "dev1").value("score", 0.0), 100.0);
    EXPECT_TRUE(Logged("it is known there as " + firstNew + " from now on (its own id stays dev1)")) << LogText();

    // Damaged: moved aside as it was, never written over, and the score still goes out.
    std::ofstream(tokenFile) << "{\"http://127.0.0.1:" << port_ << "\": {\"device\": \"dev1\", \"tok";
    // The token of the first new id was in the damaged file too, so this save needs yet another
    // registration, which is why a second, different id is expected below.
    SaveBest("leaderboardSurvivor2", "dev1", "Ann", 50.0f);
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(std::string(services::HttpLeaderboardBackend::kTokenFile) + ".corrupt-", 0) == 0) {
            ++aside;
            std::ifstream in(entry.path());
            // The leading brace shows that the copy holds the damaged text and is not an empty
            // file made in its place.
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}).substr(0, 1), "{");
        }
    }
    EXPECT_EQ(aside, 1);
    const std::string secondNew = TokenEntry(folder).value("online", "");
    ASSERT_EQ(secondNew.size(), 32u);
    EXPECT_NE(secondNew, firstNew);
    EXPECT_EQ(ServiceDocument("leaderboardSurvivor2", secondNew).value("score", 0.0), 50.0);

    // The good token put back, while the game runs: it is used again, with the device's id.
    { std::ofstream(tokenFile) << goodTokens; }
    const int registrations = LinesContaining("registered with the leaderboard service");
    // 150 is above the 100 that the service still has for dev1, so the save has to write, and it
    // succeeds under that id only with the original token.
    SaveBest("leaderboard2", "dev1", "Ann", 150.0f);
    EXPECT_EQ(ServiceDocument("leaderboard2", "dev1").value("score", 0.0), 150.0);
    EXPECT_EQ(LinesContaining("registered with the leaderboard service"), registrations) << "no new registration";
    EXPECT_TRUE(Outbox(folder).is_null());
}

// What a captive portal, a proxy's error page or a broken service sends is no answer: the
// score stays in the outbox and goes out once the service answers properly.
TEST_F(HttpLeaderboardBackendTest, EveryReplyThatIsNotTheServicesLeavesTheScoreQueuedUntilItAnswers) {
    struct Fake {
        std::mutex mutex;
        std::string badRequest;  // "POST", "GET" or "PUT": which request gets the bad reply
        std::function<void(httplib::Response&)> badReply;
        std::map<std::string, json> documents;  // "collection/id" -> {"name", "score"}
        int takenWrites = 0;
        bool Bad(const std::string& method, httplib::Response& res) {
            // The lock is released when Bad returns. The handlers lock the same mutex again
            // afterwards, which would deadlock if it were still held, since std::mutex is not
            // recursive.
            std::lock_guard lock(mutex);
            if (method != badRequest || !badReply) return false;
            badReply(res);
            return true;
        }
    } fake;
    httplib::Server server;
    auto refuse = [](httplib::Response& res, int status, const char* code) {
        res.status = status;
        res.set_content(json{{"error", code}, {"message", code}}.dump(), "application/json");
    };
    server.Post("/v1/devices", [&](const httplib::Request& req, httplib::Response& res) {
        if (fake.Bad("POST", res)) return;
        const json body = json::parse(req.body);
        res.status = 201;
        // The token is derived from the device id, so the PUT handler can check it without keeping
        // a list of registrations.
        res.set_content(json{{"device", body["device"]}, {"token", "t-" + body["device"].get<std::string>()}}.dump(),
                        "application/json");
    });
    server.Get(R"(/v1/collections/([^/]+)/documents/([^/]+))", [&](const httplib::Request& req, httplib::Response& res) {
        if (fake.Bad("GET", res)) return;
        std::lock_guard lock(fake.mutex);
        const std::string key = std::string(req.matches[1]) + "/" + std::string(req.matches[2]);
        // The service's own 404 is JSON with an error code and means that the document does not
        // exist. The proxy's 404 in the list below is HTML, and the client must not take it for
        // the same answer.
        if (!fake.documents.count(key)) return refuse(res, 404, "document_not_found");
        // Works on a copy, so the id added for the reply does not end up in the stored document.
        json document = fake.documents[key];
        document["id"] = std::string(req.matches[2]);
        res.set_content(document.dump(), "application/json");
    });
    server.Put(R"(/v1/collections/([^/]+)/documents/([^/]+))", [&](const httplib::Request& req, httplib::Response& res) {
        if (fake.Bad("PUT", res)) return;
        if (req.get_header_value("Authorization") != "Bearer t-" + std::string(req.matches[2])) {
            return refuse(res, 401, "unknown_token");
        }
        std::lock_guard lock(fake.mutex);
        fake.documents[std::string(req.matches[1]) + "/" + std::string(req.matches[2])] = json::parse(req.body);
        ++fake.takenWrites;
        res.set_content(json{{"stored", true}}.dump(), "application/json");
    });
    server.set_keep_alive_timeout(1);
    port_ = server.bind_to_any_port("127.0.0.1");
    struct Serving {  // stopped however the test ends
        httplib::Server& server;
        std::thread thread;
        // The object is declared after fake and server, so it is destroyed first. The thread has
        // therefore ended before the state its handlers use goes away, even when an ASSERT leaves
        // the test early.
        ~Serving() {
            server.stop();
            thread.join();
        }
    } serving{server, std::thread([&] { server.listen_after_bind(); })};

    using Reply = std::function<void(httplib::Response&)>;
    // Four of the six replies carry status 200, so the status alone cannot show that the service
    // did not answer. The client also has to check the body and its size.
    const std::vector<std::pair<const char*, Reply>> replies = {
        {"200 with garbage", [](httplib::Response& res) { res.set_content("ok", "text/plain"); }},
        {"an HTML page",
         [](httplib::Response& res) {
             res.set_content("<html><body>Sign in to the hotel Wi-Fi</body></html>", "text/html");
         }},
        {"JSON of the wrong shape", [](httplib::Response& res) { res.set_content(R"({"ok":1,"id":[]})", "application/json"); }},
        {"a proxy's 404", [](httplib::Response& res) {
             res.status = 404;
             res.set_content("<h1>Not Found</h1>", "text/html");
         }},
        {"a 10 MB body", [](httplib::Response& res) { res.set_content(std::string(10 * 1024 * 1024, '{'), "application/json"); }},
        {"a proxy's 502", [](httplib::Response& res) {
             res.status = 502;
             res.set_content("Bad Gateway", "text/plain");
         }},
    };
    int round = 0;
    // Three kinds of request times six replies make 18 rounds. Each has its own folder, device and
    // score, from 11 to 28, so nothing left by one round can satisfy the checks of another.
    for (const char* request : {"PUT", "POST", "GET"}) {
        for (const auto& [what, reply] : replies) {
            SCOPED_TRACE(std::string(request) + " answered with " + what);
            const std::string folder = (dir_ / ("game" + std::to_string(++round))).string();
            const std::string device = "dev" + std::to_string(round);
            const float score = 10.0f + round;
            {
                std::lock_guard lock(fake.mutex);
                fake.badRequest = request;
                fake.badReply = reply;
            }
            OpenClient(folder);
            SaveBest("leaderboard2", device, "Ann", score);
            const json waiting = Outbox(folder);
            {
                std::lock_guard lock(fake.mutex);
                const bool reached = fake.documents.count("leaderboard2/" + device) > 0;
                // A spoiled read need not stop the write, so with GET the score may already be at
                // the service. Either place will do, as long as it is in one of them.
                EXPECT_TRUE(reached || (waiting.is_array() && waiting.size() == 1u)) << "the score is neither queued nor sent";
                if (std::string(request) != "GET") {
                    // A spoiled PUT returns before anything is stored, and a spoiled registration
                    // yields no token for the PUT, so in these two cases the score has to be
                    // waiting in the outbox.
                    EXPECT_FALSE(reached);
                }
                // Without a reply to give, Bad returns false and the handlers answer normally from
                // now on.
                fake.badReply = nullptr;
            }
            // The service answers properly again; the game starts again.
            CloseDatabase();
            OpenClient(folder);
            // No new save is made, so the score can only arrive if the restarted client sends what
            // its outbox kept.
            FlushClient();
            EXPECT_TRUE(Outbox(folder).is_null()) << Outbox(folder);
            std::lock_guard lock(fake.mutex);
            ASSERT_TRUE(fake.documents.count("leaderboard2/" + device)) << LogText();
            EXPECT_EQ(fake.documents["leaderboard2/" + device].value("score", 0.0), score);
            CloseDatabase();
        }
    }
}

TEST(HttpLeaderboardUrlTest, OnlyHttpAndHttpsAddressesWithAHost) {
    using services::HttpLeaderboardBackend;
    // Covers both schemes, an address with and without a port, a trailing slash and a bracketed
    // IPv6 host.
    for (const char* good : {"http://127.0.0.1:8770", "https://scores.example.org/", "http://[::1]:8770"}) {
        EXPECT_TRUE(HttpLeaderboardBackend::IsServiceUrl(good)) << good;
    }
    for (const char* bad : {"", "127.0.0.1:8770", "ftp://x", "file:///etc/passwd", "http://", "https:///path",
                            "http://a b", "--data-dir", "HTTP://x"}) {
        EXPECT_FALSE(HttpLeaderboardBackend::IsServiceUrl(bad)) << bad;
    }
}

}  // namespace
