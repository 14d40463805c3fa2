// The service's rules, as a client meets them: one table of requests and the status each
// must get, run in order against the service on SQLite and on PostgreSQL. Two devices are
// registered first; the table's refused writes must leave no trace in what is stored.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/GameFolders.h"
#include "server/ServiceFixture.h"

namespace {

using nlohmann::json;
using servertest::RunningService;

// One row of the table. The token is a key into the test's token map, not the token itself, and
// must not be null, because its first character is read to see whether a header is wanted.
struct Case {
    const char* what;
    const char* method;
    std::string path;
    const char* token;  // "A", "B": that device's token; "bogus"; "" for none
    std::string body;
    int status;
    // Left empty, the code is not compared and the status alone decides, as for the overflowing
    // score and the name that is not UTF-8.
    const char* error = "";  // the error code expected in a refusal
};

// The score is pasted in as raw JSON text, so "1e999" reaches the service exactly as written. The
// name goes through dump, which escapes quotes and line breaks but throws on invalid UTF-8; the
// row with such a name therefore spells out its body by hand.
std::string Doc(const char* name, const std::string& score) {
    return std::string("{\"name\":") + json(name).dump() + ",\"score\":" + score + "}";
}

// The document most write rows aim at, and the one read back at the end.
const std::string kA = "/v1/collections/leaderboard2/documents/device-a";

// Survival's highest score, which follows the number of games (324 for fourteen), plus extra.
std::string SurvivalCeiling(double extra) {
    const double ceiling = ((server::kGameFolders - 1) * 2 + 1) * 1.5 * 8;
    return json(ceiling + extra).dump();
}

std::vector<Case> Cases() {
    // 20 code points of two bytes each, and 21 plain ones.
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += "\xC3\xA9";
    return {
        {"health", "GET", "/healthz", "", "", 200},
        {"top of a known collection", "GET", "/v1/collections/leaderboard2/top?limit=10", "", "", 200},
        {"top, largest limit", "GET", "/v1/collections/leaderboard2/top?limit=100", "", "", 200},
        {"top, limit 0", "GET", "/v1/collections/leaderboard2/top?limit=0", "", "", 400, "bad_limit"},
        {"top, limit 101", "GET", "/v1/collections/leaderboard2/top?limit=101", "", "", 400, "bad_limit"},
        {"top, limit not a number", "GET", "/v1/collections/leaderboard2/top?limit=5x", "", "", 400, "bad_limit"},
        {"top of a seventh collection", "GET", "/v1/collections/leaderboard4/top", "", "", 404, "unknown_collection"},
        {"top of a differently cased one", "GET", "/v1/collections/Leaderboard2/top", "", "", 404, "unknown_collection"},
        {"read before any write", "GET", kA, "", "", 404, "document_not_found"},
        {"read with a bad device id", "GET", "/v1/collections/leaderboard2/documents/a%20b", "", "", 400, "bad_device"},

        {"register again", "POST", "/v1/devices", "", R"({"device":"device-a"})", 409, "device_taken"},
        {"register an empty id", "POST", "/v1/devices", "", R"({"device":""})", 400, "bad_device"},
        {"register an id with a slash", "POST", "/v1/devices", "", R"({"device":"a/b"})", 400, "bad_device"},
        {"register without JSON", "POST", "/v1/devices", "", "device-c", 400, "bad_request"},

        {"write own document", "PUT", kA, "A", Doc("Ann", "100"), 200},
        {"write without a token", "PUT", kA, "", Doc("Eve", "150"), 401, "token_required"},
        {"write with an unknown token", "PUT", kA, "bogus", Doc("Eve", "150"), 401, "unknown_token"},
        {"write another device's document", "PUT", kA, "B", Doc("Eve", "150"), 403, "not_your_document"},
        {"write another device's new document", "PUT", "/v1/collections/leaderboard3/documents/device-a", "B",
         Doc("Eve", "150"), 403, "not_your_document"},
        {"write a seventh collection", "PUT", "/v1/collections/leaderboard7/documents/device-a", "A",
         Doc("Ann", "10"), 404, "unknown_collection"},
        {"score above the IQ test's 216", "PUT", kA, "A", Doc("Ann", "216.01"), 400, "bad_score"},
        {"score of exactly 216", "PUT", "/v1/collections/leaderboard3/documents/device-a", "A", Doc("Ann", "216"), 200},
        {"easy IQ test above 192", "PUT", "/v1/collections/leaderboard1/documents/device-a", "A", Doc("Ann", "192.5"),
         400, "bad_score"},
        {"survival's ceiling", "PUT", "/v1/collections/leaderboardSurvivor3/documents/device-a", "A",
         Doc("Ann", SurvivalCeiling(0)), 200},
        {"survival above its ceiling", "PUT", "/v1/collections/leaderboardSurvivor1/documents/device-a", "A",
         Doc("Ann", SurvivalCeiling(0.5)), 400, "bad_score"},
        {"negative score", "PUT", kA, "A", Doc("Ann", "-1"), 400, "bad_score"},
        {"overflowing score", "PUT", kA, "A", Doc("Ann", "1e999"), 400},
        {"score as text", "PUT", kA, "A", R"({"name":"Ann","score":"150"})", 400, "bad_request"},
        {"score as a boolean", "PUT", kA, "A", R"({"name":"Ann","score":true})", 400, "bad_request"},
        {"no score", "PUT", kA, "A", R"({"name":"Ann"})", 400, "bad_request"},
        {"a third field", "PUT", kA, "A", R"({"name":"Ann","score":150,"admin":true})", 400, "bad_request"},
        {"not JSON", "PUT", kA, "A", "name=Ann&score=150", 400, "bad_request"},
        {"empty name", "PUT", kA, "A", Doc("", "150"), 400, "bad_name"},
        {"name of spaces", "PUT", kA, "A", Doc("   ", "150"), 400, "bad_name"},
        {"name of 21 characters", "PUT", kA, "A", Doc("abcdefghijklmnopqrstu", "150"), 400, "bad_name"},
        {"name with a bell", "PUT", kA, "A", Doc("An\x07n", "150"), 400, "bad_name"},
        {"name of a right-to-left override alone", "PUT", kA, "A", Doc("\xE2\x80\xAE", "150"), 400, "bad_name"},
        {"name with a line break", "PUT", kA, "A", Doc("Ann\nBob", "150"), 400, "bad_name"},
        {"name not UTF-8", "PUT", kA, "A", "{\"name\":\"An\xFFn\",\"score\":150}", 400},
        {"body over 4 KiB", "PUT", kA, "A", Doc(std::string(5000, 'x').c_str(), "150"), 413, "body_too_large"},
        {"name of 20 two-byte characters, padded", "PUT", kA, "A", Doc((" " + twenty + "  ").c_str(), "120"), 200},
        {"a lower score", "PUT", kA, "A", Doc("Low", "90"), 200},
        {"an unknown endpoint", "GET", "/v1/admin", "", "", 404, "not_found"},
    };
}

// The parameter is the name of the storage that MakeStorage is to build.
class AccessRulesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(AccessRulesTest, EveryRequestGetsItsStatusAndRefusalsStoreNothing) {
    servertest::ScratchDir dir;
    std::string skip;
    auto storage = servertest::MakeStorage(GetParam(), dir, skip);
    if (!storage) GTEST_SKIP() << skip;
    server::ServiceOptions options;
    options.writesPerMinute = 0;  // the limits have a test of their own
    RunningService service(std::move(storage), options);
    auto client = service.Client();

    std::map<std::string, std::string> tokens = {{"bogus", std::string(64, 'f')}};
    for (const char* device : {"device-a", "device-b"}) {
        auto res = client.Post("/v1/devices", json{{"device", device}}.dump(), "application/json");
        ASSERT_TRUE(res) << "service not reachable";
        ASSERT_EQ(res->status, 201) << res->body;
        const json body = json::parse(res->body);
        tokens[device == std::string("device-a") ? "A" : "B"] = body.at("token").get<std::string>();
    }
    EXPECT_NE(tokens["A"], tokens["B"]);
    EXPECT_EQ(tokens["A"].size(), 64u);

    for (const Case& c : Cases()) {
        httplib::Headers headers;
        if (*c.token) headers.emplace("Authorization", "Bearer " + tokens[c.token]);
        httplib::Result res = std::string(c.method) == "GET"    ? client.Get(c.path.c_str(), headers)
                              : std::string(c.method) == "POST" ? client.Post(c.path.c_str(), headers, c.body, "application/json")
                                                                : client.Put(c.path.c_str(), headers, c.body, "application/json");
        ASSERT_TRUE(res) << c.what << ": no reply";
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
        const json body = json::parse(res->body, nullptr, false);
        EXPECT_TRUE(body.is_object()) << c.what << ": the reply is not a JSON object: " << res->body;
        if (res->status >= 400 && body.is_object()) {
            EXPECT_TRUE(body.contains("error") && body.contains("message")) << c.what << ": " << res->body;
            if (*c.error) {
                EXPECT_EQ(body.value("error", ""), c.error) << c.what;
            }
        }
    }

    // The best accepted write stands, with its name trimmed; the lower one did not replace it.
    auto res = client.Get(kA.c_str());
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    const json document = json::parse(res->body);
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += "\xC3\xA9";
    EXPECT_EQ(document.at("name"), twenty);
    EXPECT_EQ(document.at("score"), 120.0);
    // Refused writes created nothing.
    for (const char* path : {"/v1/collections/leaderboard3/top", "/v1/collections/leaderboard1/top",
                             "/v1/collections/leaderboardSurvivor1/top"}) {
        auto top = client.Get(path);
        ASSERT_TRUE(top);
        const json documents = json::parse(top->body).at("documents");
        for (const auto& d : documents) EXPECT_EQ(d.at("id"), "device-a") << path;
        EXPECT_EQ(documents.size(), std::string(path).find("leaderboard3") != std::string::npos ? 1u : 0u) << path;
    }
    // The first refusal left a log line and the others were summed in one when the
    // service stopped; no token ever reached the log.
    service.Stop();
    size_t refusals = 0;
    for (const Case& c : Cases()) refusals += c.status >= 400 && std::string(c.error) != "document_not_found";
    const auto log = service.Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("refused GET /v1/collections/leaderboard2/top from 127.0.0.1: 400 bad_limit"), std::string::npos)
        << log[0];
    EXPECT_EQ(log[1].rfind("refused " + std::to_string(refusals - 1) + " more requests from 127.0.0.1 in the last minute (", 0), 0u)
        << log[1];
    for (const auto& line : log) {
        EXPECT_EQ(line.find(tokens["A"]), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

// Each value becomes a test of its own, so one storage can be skipped while the other still runs.
INSTANTIATE_TEST_SUITE_P(Storage, AccessRulesTest, ::testing::Values("sqlite", "postgres"));

}  // namespace
