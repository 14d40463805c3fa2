// Names that show nothing or pass for another name, from the table the game's tests read
// too (tests/data/visible-names.tsv): each case through the name rule, and through the
// service on loopback, where a refused name must store nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "server/AccessRules.h"
#include "server/ServiceFixture.h"
#include "support/VisibleNames.h"

namespace {

using nlohmann::json;

// The shared table, read by the test support's one reader.
std::vector<testsupport::NameCase> Cases() {
    std::vector<testsupport::NameCase> cases = testsupport::VisibleNameCases();
    EXPECT_GE(cases.size(), 40u);
    return cases;
}

TEST(VisibleNamesTest, EveryCaseOfTheSharedTableIsCleanedOrRefused) {
    for (const auto& c : Cases()) {
        std::string reason;
        const auto cleaned = server::CleanName(c.input, reason);
        if (c.refused) {
            EXPECT_FALSE(cleaned) << c.line << " was stored as " << cleaned.value_or("");
            EXPECT_FALSE(reason.empty()) << c.line;
        } else {
            ASSERT_TRUE(cleaned) << c.line << ": " << reason;
            EXPECT_EQ(*cleaned, c.expected) << c.line;
        }
    }
}

TEST(VisibleNamesTest, TheServiceStoresTheCleanedNameAndRefusesTheInvisibleOnes) {
    servertest::ScratchDir dir;
    std::string skip;
    server::ServiceOptions options;
    options.writesPerMinute = 0;
    servertest::RunningService service(servertest::MakeStorage("sqlite", dir, skip), options);
    auto client = service.Client();
    auto registration = client.Post("/v1/devices", R"({"device":"namer"})", "application/json");
    ASSERT_TRUE(registration);
    ASSERT_EQ(registration->status, 201);
    const httplib::Headers auth = {{"Authorization", "Bearer " + json::parse(registration->body).at("token").get<std::string>()}};
    const std::string path = "/v1/collections/leaderboardSurvivor2/documents/namer";

    double score = 0;
    for (const auto& c : Cases()) {
        score += 1;  // every write beats the last, so an accepted one is stored
        auto res = client.Put(path.c_str(), auth, json{{"name", c.input}, {"score", score}}.dump(), "application/json");
        ASSERT_TRUE(res) << c.line;
        auto stored = client.Get(path.c_str());
        ASSERT_TRUE(stored) << c.line;
        if (c.refused) {
            EXPECT_EQ(res->status, 400) << c.line << ": " << res->body;
            EXPECT_EQ(json::parse(res->body, nullptr, false).value("error", ""), "bad_name") << c.line;
            score -= 1;
            if (stored->status == 200) {
                EXPECT_EQ(json::parse(stored->body).at("score"), score) << c.line << " changed the document";
            }
        } else {
            ASSERT_EQ(res->status, 200) << c.line << ": " << res->body;
            ASSERT_EQ(stored->status, 200) << c.line;
            EXPECT_EQ(json::parse(stored->body).at("name"), c.expected) << c.line;
        }
    }
}

}  // namespace
