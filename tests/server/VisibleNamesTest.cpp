// Names that show nothing or pass for another name, from the table the game's tests read
// too (tests/data/visible-names.tsv): each case through the name rule, and through the
// service on loopback, where a refused name must store nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "server/AccessRules.h"
#include "server/ServiceFixture.h"

namespace {

using nlohmann::json;

struct NameCase {
    std::string line, input, expected;  // expected empty: refused
};

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\\u") == 0 && i + 6 <= text.size()) {
            AppendUtf8(out, static_cast<uint32_t>(std::stoul(text.substr(i + 2, 4), nullptr, 16)));
            i += 5;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<NameCase> Cases() {
    const auto path = std::filesystem::path(COGNIFLUX_SOURCE_ASSETS).parent_path() / "tests" / "data" / "visible-names.tsv";
    std::ifstream in(path);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::vector<NameCase> cases;
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        const auto tab = line.find('\t');
        EXPECT_NE(tab, std::string::npos) << line;
        if (tab == std::string::npos) continue;
        const std::string expected = line.substr(tab + 1);
        cases.push_back({line, Unescape(line.substr(0, tab)), expected == "REFUSED" ? "" : Unescape(expected)});
    }
    EXPECT_GE(cases.size(), 40u);
    return cases;
}

TEST(VisibleNamesTest, EveryCaseOfTheSharedTableIsCleanedOrRefused) {
    for (const auto& c : Cases()) {
        std::string reason;
        const auto cleaned = server::CleanName(c.input, reason);
        if (c.expected.empty()) {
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
        if (c.expected.empty()) {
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
