// The player's data: the export holds every preference, table entry and history run, and
// after a delete none of them is left, nor the device id.
#include "game/scores/PlayerData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>

#include "engine/platform/Device.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/TempFolder.h"
#include "game/scores/LocalScoreTable.h"
#include "game/scores/RunHistory.h"
#include "server/ServiceFixture.h"
#include "services/leaderboard/HttpLeaderboardBackend.h"
#include "services/leaderboard/LeaderboardTestSupport.h"
#include "services/leaderboard/SqliteDocumentStore.h"

namespace {

using engine::PlayerPrefs;
using game::PlayerData;
using game::RunHistory;

// Runs the export and the deletion of the player's data against real files in a temporary folder.
// The stores are reached through static calls, so set-up points the device's data folder at the
// temporary one before opening the preferences and the history, and tear-down closes them and puts
// the old folder back. The offline tests fill the local stores, export, delete and reopen. The
// derived fixture adds a running service with a client, and its tests show that local data goes
// only after the service has confirmed, or when a local delete is asked for by itself.
class PlayerDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedFolder_ = engine::Device::DataFolder();
        engine::Device::SetDataFolder(folder.Path().string());
        ASSERT_TRUE(PlayerPrefs::Open(folder.File("prefs.sqlite")));
        ASSERT_TRUE(RunHistory::Open(folder.File(RunHistory::kFileName)));
    }
    void TearDown() override {
        // Both files lie inside the temporary folder, so they are closed here, while the member
        // folder still exists; it is destroyed only after TearDown returns.
        RunHistory::Close();
        PlayerPrefs::Close();
        engine::Device::SetDataFolder(savedFolder_);
    }
    enginetest::TempFolder folder;

private:
    std::string savedFolder_;
};

TEST_F(PlayerDataTest, TheExportHoldsEverythingKeptAndADeleteLeavesNothing) {
    PlayerPrefs::SetInt("DIFICULTAD", 3);
    PlayerPrefs::SetFloat("SoundVolume", 0.25f);
    // The quotes in the name make the export prove its JSON escaping: unescaped they would end the
    // string early and the parse below would fail.
    game::LocalScoreTable(2, false).Insert(55.5f, "Ann \"the quick\"");
    game::LocalScoreTable(1, true).Insert(12, "Bo");
    // Two runs that differ on purpose: only the 80 has a daily date and levels of its own, so the
    // export is checked both with and without them. The difficulty is left at its default, which
    // the checks below expect to be 2.
    for (float score : {40.0f, 80.0f}) {
        game::RunRecord r;
        r.mode = "iq";
        r.score = score;
        r.seed = 77;
        r.dailyDate = score > 50 ? "2026-12-24" : "";
        r.games = {{5, {true, false}, 1.2f, 20, score > 50 ? std::vector<int>{1, 2} : std::vector<int>{}}};
        ASSERT_TRUE(RunHistory::Append(r));
    }
    const std::string id = engine::Device::UniqueIdentifier();
    const std::string board = folder.File(services::EmbeddedLeaderboardBackend::kFileName);
    std::string error;
    {
        // The block closes this connection before the export and the delete run.
        services::SqliteDocumentStore store(board, services::SqliteDocumentStore::Mode::ReadWrite);
        ASSERT_TRUE(store.Set("leaderboard2", id, {{"name", "Ann"}, {"score", 55.5f}}, error)) << error;
        // A second player's document, to show that the delete picks by device id and does not
        // empty the collection.
        ASSERT_TRUE(store.Set("leaderboard2", "someone-else", {{"name", "Bo"}, {"score", 50.0f}}, error)) << error;
    }

    const std::string path = PlayerData::ExportToFolder();
    ASSERT_EQ(path, folder.File(PlayerData::kExportFileName));
    const nlohmann::json data = nlohmann::json::parse(enginetest::TempFolder::Read(path));
    EXPECT_EQ(data["deviceId"], id);
    std::map<std::string, std::string> exported;
    // Type and value are joined into one text, such as "string=Bo", so that one comparison covers
    // both.
    for (const auto& p : data["preferences"]) exported[p["key"]] = p["type"].get<std::string>() + "=" + p["value"].get<std::string>();
    const std::vector<PlayerPrefs::Entry> all = PlayerPrefs::All();
    // The sizes are compared before the loop because exported[e.key] inserts an empty text for a
    // missing key, which would change the count.
    EXPECT_EQ(exported.size(), all.size());
    for (const PlayerPrefs::Entry& e : all) EXPECT_EQ(exported[e.key], e.type + "=" + e.value) << e.key;
    // The local tables are kept in the preferences, so Ann's name appears both here as a raw
    // preference and below as a table entry.
    EXPECT_EQ(exported["ScoreName_Dif20"], "string=Ann \"the quick\"");

    // Counts over all the exported tables, so an entry that is lost or listed twice shows: Ann's
    // and Bo's make 2.
    int entries = 0;
    for (const auto& t : data["localTables"]) {
        for (const auto& e : t["entries"]) {
            ++entries;
            if (t["mode"] == "iq" && t["difficulty"] == 2) {
                EXPECT_FLOAT_EQ(e["points"].get<float>(), 55.5f);
            }
        }
    }
    EXPECT_EQ(entries, 2);
    // Stops here when the count is wrong, since indexing a const json array past its end is
    // undefined.
    ASSERT_EQ(data["history"].size(), 2u);
    EXPECT_EQ(data["history"][1]["dailyDate"], "2026-12-24");
    EXPECT_EQ(data["history"][1]["seed"], 77);
    // One character for each repetition, 1 for solved: {true, false} becomes "10".
    EXPECT_EQ(data["history"][1]["games"][0]["marks"], "10");
    EXPECT_EQ(data["history"][1]["games"][0]["levels"], nlohmann::json::array({1, 2})) << "each repetition's difficulty";
    EXPECT_EQ(data["history"][0]["games"][0]["levels"], nlohmann::json::array({2, 2})) << "none given: the run's";

    ASSERT_TRUE(PlayerData::DeleteAll());
    EXPECT_TRUE(PlayerPrefs::All().empty());
    EXPECT_TRUE(RunHistory::All().empty());
    EXPECT_TRUE(RunHistory::Totals("iq", 2).empty());
    // Position 0 is the top. A score of 0.5 would rank below the 55.5 stored earlier, so it comes
    // first only once that entry is gone.
    EXPECT_EQ(game::LocalScoreTable(2, false).PositionFor(0.5f), 0) << "the table is empty";
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "device-id"));
    {
        services::SqliteDocumentStore store(board, services::SqliteDocumentStore::Mode::ReadOnly);
        services::DocumentSnapshot mine, other;
        // Get succeeds for a document that is not there and reports it through exists, so a read
        // error cannot pass for a deletion.
        ASSERT_TRUE(store.Get("leaderboard2", id, mine, error) && store.Get("leaderboard2", "someone-else", other, error)) << error;
        EXPECT_FALSE(mine.exists) << "this device's entry in the local leaderboard is gone";
        EXPECT_TRUE(other.exists);
    }
    // What is gone stays gone after a restart, and the next id is a new one.
    RunHistory::Close();
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(folder.File("prefs.sqlite")));
    ASSERT_TRUE(RunHistory::Open(folder.File(RunHistory::kFileName)));
    EXPECT_TRUE(PlayerPrefs::All().empty());
    EXPECT_TRUE(RunHistory::All().empty());
    EXPECT_NE(engine::Device::UniqueIdentifier(), id);
}

TEST_F(PlayerDataTest, AnExportToAFolderThatIsNotThereWritesNothing) {
    // The empty path is the failure result; the folder is not created on the way.
    EXPECT_EQ(PlayerData::ExportToFolder(folder.File("missing")), "");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "missing"));
}

// The game's data folder with a leaderboard service: the device's score is on the service.
class PlayerDataOnlineTest : public PlayerDataTest {
protected:
    void SetUp() override {
        // Comes first because the service file, the client's token and the device id below all
        // depend on the temporary data folder.
        PlayerDataTest::SetUp();
        // Bound before the database is made and cleared in TearDown after it is gone, so the
        // binding covers the client's whole life.
        engine::MainThread::BindToCurrentThread();
        engine::Log::SetQuiet(true);
        server::ServiceOptions options;
        options.writesPerMinute = 0;
        service_ = std::make_unique<servertest::RunningService>(
            std::make_unique<server::SqliteStorage>(folder.File("service.sqlite"), 2), options);
        services::HttpLeaderboardBackend::Options client;
        client.baseUrl = service_->Url();
        client.dataFolder = folder.Path().string();
        // Short limits bound how long the test with the stopped service waits for its failure.
        client.connectTimeout = std::chrono::milliseconds(500);
        client.totalTimeout = std::chrono::milliseconds(2000);
        db_ = std::make_unique<services::DocumentDatabase>(std::make_unique<services::HttpLeaderboardBackend>(client));
        id_ = engine::Device::UniqueIdentifier();
        ASSERT_TRUE(leaderboardtest::Await(db_->Collection("leaderboard2").Document(id_).SetAsync({{"name", "Ann"}, {"score", 120.0f}}))
                        .IsSuccessful());
        // One local preference, so the tests can tell whether the local data was kept or deleted.
        PlayerPrefs::SetInt("DIFICULTAD", 3);
    }
    void TearDown() override {
        // The client goes before the service, so work it finishes while being destroyed still has
        // a server to talk to. The base class's tear-down comes last, in reverse of the set-up.
        db_.reset();
        service_.reset();
        engine::MainThread::Clear();
        engine::Log::SetQuiet(false);
        PlayerDataTest::TearDown();
    }
    // Starts the delete and drains the main thread's work until the callback has given its result.
    // DeleteInProgress must hold right after the call and no longer once the result is in. If the
    // wait gives up, the expectation fails and a default result is returned instead of reading an
    // empty optional.
    PlayerData::DeleteResult DeleteEverywhere() {
        std::optional<PlayerData::DeleteResult> result;
        PlayerData::DeleteEverywhere(*db_, [&](const PlayerData::DeleteResult& r) { result = r; });
        EXPECT_TRUE(PlayerData::DeleteInProgress());
        EXPECT_TRUE(leaderboardtest::DrainUntil([&] { return result.has_value(); }));
        EXPECT_FALSE(PlayerData::DeleteInProgress());
        return result.value_or(PlayerData::DeleteResult{});
    }
    // Asks the service directly over HTTP and not through db_, so the answer does not depend on
    // the client under test: 200 when the document is there, 404 when it is gone, -1 when no
    // response came.
    int OnService() {
        auto res = service_->Client().Get(("/v1/collections/leaderboard2/documents/" + id_).c_str());
        return res ? res->status : -1;
    }
    std::unique_ptr<servertest::RunningService> service_;
    std::unique_ptr<services::DocumentDatabase> db_;
    std::string id_;
};

TEST_F(PlayerDataOnlineTest, ADeleteGoesOnTheServiceFirstThenHere) {
    ASSERT_EQ(OnService(), 200);
    const PlayerData::DeleteResult result = DeleteEverywhere();
    EXPECT_TRUE(result.online) << result.error;
    // The single document stored in SetUp.
    EXPECT_EQ(result.onlineDocuments, 1);
    EXPECT_TRUE(result.local);
    EXPECT_EQ(OnService(), 404);
    EXPECT_TRUE(PlayerPrefs::All().empty());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "device-id"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / services::HttpLeaderboardBackend::kTokenFile));
}

TEST_F(PlayerDataOnlineTest, WithTheServiceDownNothingIsDeletedUntilThePlayerChoosesToDeleteHereOnly) {
    service_->Stop();
    const PlayerData::DeleteResult result = DeleteEverywhere();
    EXPECT_FALSE(result.online);
    EXPECT_FALSE(result.local);
    EXPECT_FALSE(result.error.empty());
    // A failed online step must leave the preference, the device id and the token as they were.
    EXPECT_TRUE(PlayerPrefs::HasKey("DIFICULTAD")) << "nothing deleted before the player decides";
    EXPECT_EQ(engine::Device::UniqueIdentifier(), id_);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / services::HttpLeaderboardBackend::kTokenFile));

    // Answers through its return value, without a callback, and works although the service is
    // still stopped.
    EXPECT_TRUE(PlayerData::DeleteHereOnly(*db_));
    EXPECT_TRUE(PlayerPrefs::All().empty());
    db_.reset();  // finishes the queue: the token is forgotten
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / services::HttpLeaderboardBackend::kTokenFile));
}

}  // namespace
