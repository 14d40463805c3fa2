// A device deleting its own data: only with its own token, everything of that device goes
// (every collection and its registration), nothing of another device does, and asking
// again is a success with nothing left to delete. On SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/ServiceFixture.h"
#include "server/Tokens.h"

namespace {

using nlohmann::json;
using servertest::RunningService;

// Both parameterised tests turn their parameter, a backend name, into a storage through
// MakeStorage and skip with its reason when it returns null. The first drives registration,
// writes, refusals and deletion over HTTP against a RunningService, reading the storage directly
// just to check the token hash. The second uses the storage alone, which lets it fix the order of
// a delete and a late write. A separate test on SQLite covers how deletes use up the write limit.
class DeleteDeviceTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DeleteDeviceTest, OnlyTheOwnTokenDeletesAndEverythingOfThatDeviceGoes) {
    servertest::ScratchDir dir;
    std::string skip;
    auto storage = servertest::MakeStorage(GetParam(), dir, skip);
    if (!storage) GTEST_SKIP() << skip;
    server::ServiceOptions options;
    options.writesPerMinute = 0;
    RunningService service(std::move(storage), options);
    auto client = service.Client();

    std::map<std::string, std::string> tokens;
    for (const char* device : {"dev-a", "dev-b"}) {
        auto res = client.Post("/v1/devices", json{{"device", device}}.dump(), "application/json");
        ASSERT_TRUE(res) << "service not reachable";
        ASSERT_EQ(res->status, 201) << res->body;
        tokens[device] = json::parse(res->body).at("token");
        for (const char* collection : {"leaderboard1", "leaderboard3", "leaderboardSurvivor2"}) {
            auto put = client.Put((std::string("/v1/collections/") + collection + "/documents/" + device).c_str(),
                                  {{"Authorization", "Bearer " + tokens[device]}},
                                  json{{"name", device}, {"score", 50}}.dump(), "application/json");
            ASSERT_TRUE(put);
            ASSERT_EQ(put->status, 200) << put->body;
        }
    }
    auto remove = [&](const std::string& device, const std::string& token) {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return client.Delete(("/v1/devices/" + device).c_str(), headers);
    };
    auto count = [&](const std::string& device) {
        int found = 0;
        for (const char* collection : {"leaderboard1", "leaderboard3", "leaderboardSurvivor2"}) {
            auto res = client.Get((std::string("/v1/collections/") + collection + "/documents/" + device).c_str());
            EXPECT_TRUE(res);
            if (res && res->status == 200) ++found;
        }
        return found;
    };

    struct Refusal {
        const char* what;
        std::string token;
        int status;
        const char* error;
    };
    const Refusal refusals[] = {
        {"no token", "", 401, "token_required"},
        {"an unknown token", std::string(64, 'f'), 401, "unknown_token"},
        {"the other device's token", tokens["dev-b"], 403, "not_your_document"},
    };
    for (const Refusal& r : refusals) {
        auto res = remove("dev-a", r.token);
        ASSERT_TRUE(res) << r.what;
        EXPECT_EQ(res->status, r.status) << r.what << ": " << res->body;
        EXPECT_EQ(json::parse(res->body).value("error", ""), r.error) << r.what;
    }
    EXPECT_EQ(count("dev-a"), 3) << "a refused delete deletes nothing";
    auto bad = remove("a%20b", tokens["dev-a"]);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);

    auto res = remove("dev-a", tokens["dev-a"]);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    EXPECT_EQ(json::parse(res->body), (json{{"device", "dev-a"}, {"deleted", 3}}));
    EXPECT_EQ(count("dev-a"), 0);
    EXPECT_EQ(count("dev-b"), 3) << "the other device keeps its documents";
    // The registration went too: the token is worthless, and the id can be registered anew.
    std::string owner, error;
    EXPECT_EQ(service.Storage().DeviceForToken(server::HashToken(tokens["dev-a"]), owner, error),
              server::StorageStatus::NotFound);

    // Asking again, with the old token or none, finds nothing and is no error.
    for (const std::string& token : {tokens["dev-a"], std::string()}) {
        auto again = remove("dev-a", token);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 200) << again->body;
        EXPECT_EQ(json::parse(again->body).value("deleted", -1), 0);
    }
    auto top = client.Get("/v1/collections/leaderboard3/top");
    ASSERT_TRUE(top);
    const json documents = json::parse(top->body).at("documents");
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents[0].at("id"), "dev-b");
    auto reRegister = client.Post("/v1/devices", json{{"device", "dev-a"}}.dump(), "application/json");
    ASSERT_TRUE(reRegister);
    EXPECT_EQ(reRegister->status, 201);
}

// A score whose token was checked just before its device was deleted reaches the store
// after the delete: it must not leave a document that no registration vouches for, which
// no later delete could remove.
TEST_P(DeleteDeviceTest, AWriteThatArrivesAfterTheDeleteLeavesNothingBehind) {
    servertest::ScratchDir dir;
    std::string skip;
    auto storage = servertest::MakeStorage(GetParam(), dir, skip);
    if (!storage) GTEST_SKIP() << skip;
    std::string error;
    ASSERT_EQ(storage->Prepare(error), server::StorageStatus::Ok) << error;
    const std::string hash = server::HashToken(*server::NewToken());
    ASSERT_EQ(storage->RegisterDevice("late", hash, error), server::StorageStatus::Ok) << error;
    bool stored = false;
    server::StoredDocument best;
    ASSERT_EQ(storage->KeepBest("leaderboard2", "late", hash, "Ann", 40, stored, best, error), server::StorageStatus::Ok) << error;
    EXPECT_TRUE(stored);
    int deleted = 0;
    ASSERT_EQ(storage->DeleteDevice("late", hash, deleted, error), server::StorageStatus::Ok) << error;
    EXPECT_EQ(deleted, 1);

    EXPECT_EQ(storage->KeepBest("leaderboard2", "late", hash, "Ann", 90, stored, best, error), server::StorageStatus::NotFound);
    EXPECT_FALSE(stored);
    server::StoredDocument document;
    EXPECT_EQ(storage->Get("leaderboard2", "late", document, error), server::StorageStatus::NotFound);
    EXPECT_EQ(storage->DeleteDevice("late", "", deleted, error), server::StorageStatus::Ok) << "nothing left to delete";
    EXPECT_EQ(deleted, 0);
}

INSTANTIATE_TEST_SUITE_P(Storage, DeleteDeviceTest, ::testing::Values("sqlite", "postgres"));

TEST(DeleteDeviceLimitsTest, DeletesCountAgainstTheWriteLimit) {
    servertest::ScratchDir dir;
    std::string skip;
    server::ServiceOptions options;
    options.writesPerMinute = 2;
    RunningService service(servertest::MakeStorage("sqlite", dir, skip), options);
    auto client = service.Client();
    std::vector<int> statuses;
    for (int i = 0; i < 3; ++i) {
        auto res = client.Delete("/v1/devices/nobody");
        ASSERT_TRUE(res);
        statuses.push_back(res->status);
    }
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 429}));
}

}  // namespace
