/*
 * Exercises the static settings store through a real settings.json in a temporary asset root. A
 * test typically writes the file, calls Load, then queries typed getters by dotted key and checks
 * either the value or the fallback it passed. The asset root and the loaded values outlive a test,
 * so the fixture swaps the root before each one and restores it after. A last case, built only
 * when COGNIFLUX_SOURCE_ASSETS is defined, checks the settings in that folder instead.
 */
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/platform/Device.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TempFolder.h"

using engine::Resources;
using engine::Settings;
using enginetest::TempFolder;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = Resources::AssetRoot();
        Resources::SetAssetRoot(folder.Path().string());
    }
    void TearDown() override {
        // The root goes back before Load, so the reload no longer sees this test's file and its
        // values do not leak into later tests.
        Resources::SetAssetRoot(previousRoot);
        Settings::Load();
    }
    // Replaces the whole file, so one test can call it repeatedly; each write is followed by a
    // Load before anything is read.
    void WriteSettings(const std::string& json) { TempFolder::Write(folder.File("settings.json"), json); }

    // The fallbacks passed here (7, 1.5, true) differ from zero and false, so a getter that
    // ignored its fallback would fail. A string without a fallback gives "", and a list gives an
    // empty one.
    static void ExpectAllDefaults() {
        EXPECT_EQ(Settings::GetString("ads.keyword", "dflt"), "dflt");
        EXPECT_EQ(Settings::GetString("ads.keyword"), "");
        EXPECT_EQ(Settings::GetInt("ads.rewardCountdownSeconds", 7), 7);
        EXPECT_EQ(Settings::GetFloat("ads.rewardCountdownSeconds", 1.5f), 1.5f);
        EXPECT_TRUE(Settings::GetBool("ads.noFill", true));
        EXPECT_TRUE(Settings::GetStringList("ads.testDevices").empty());
    }

    // Built before SetUp and destroyed after TearDown, so the folder exists for as long as the
    // asset root points at it.
    TempFolder folder;
    std::string previousRoot;
};

TEST_F(SettingsTest, MissingFileGivesDefaults) {
    EXPECT_FALSE(Settings::Load());
    EXPECT_FALSE(Settings::IsLoaded());
    ExpectAllDefaults();
}

TEST_F(SettingsTest, MalformedFileGivesDefaults) {
    const char* texts[] = {
        "",
        "{ \"ads\": { \"keyword\": \"x\" ",
        "not json at all",
        "[\"ads\", 1]",
        "\"just a string\"",
        "{\"ads\": {\"keyword\": \"x\"}} trailing",
        "{\"x\": 1e400}",
        "{\"ads\": {\"rewardCountdownSeconds\": -1e999}}",
        "{\"ads\": {\"keyword\": \"\\ud800\"}}",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        WriteSettings(text);
        EXPECT_FALSE(Settings::Load());
        ExpectAllDefaults();
    }
}

TEST_F(SettingsTest, DottedKeysReadNestedValuesAndWrongTypesGiveDefaults) {
    WriteSettings(R"({
        "ads": {
            "keyword": "brain-training",
            "noFill": true,
            "rewardCountdownSeconds": 3,
            "asFloat": 4.0,
            "half": 2.5,
            "huge": 1e12,
            "ratio": 0.25,
            "testDevices": ["A", 5, "B", null],
            "nested": { "deeper": { "value": "found" } }
        },
        "plain.dotted": "not reachable by a dotted path",
        "leaderboard": { "backend": "embedded" }
    })");
    ASSERT_TRUE(Settings::Load());
    EXPECT_TRUE(Settings::IsLoaded());

    EXPECT_EQ(Settings::GetString("ads.keyword"), "brain-training");
    EXPECT_EQ(Settings::GetString("leaderboard.backend"), "embedded");
    EXPECT_EQ(Settings::GetString("ads.nested.deeper.value"), "found");
    EXPECT_TRUE(Settings::GetBool("ads.noFill", false));
    EXPECT_EQ(Settings::GetInt("ads.rewardCountdownSeconds"), 3);
    // A number written with a fraction still reads as an int when it is whole: 4.0 gives 4, while
    // 2.5 below gives the fallback rather than being rounded.
    EXPECT_EQ(Settings::GetInt("ads.asFloat"), 4);
    EXPECT_EQ(Settings::GetFloat("ads.ratio"), 0.25f);
    EXPECT_EQ(Settings::GetFloat("ads.rewardCountdownSeconds"), 3.0f);
    // Elements that are not strings are skipped, and the rest keep their order: 5 and null drop
    // out without failing the list.
    EXPECT_EQ(Settings::GetStringList("ads.testDevices"), (std::vector<std::string>{"A", "B"}));

    // Absent keys, half paths, paths through a value, and values of another type.
    EXPECT_EQ(Settings::GetString("ads.missing", "d"), "d");
    EXPECT_EQ(Settings::GetString("ads", "d"), "d");
    EXPECT_EQ(Settings::GetString("ads.keyword.more", "d"), "d");
    EXPECT_EQ(Settings::GetString("", "d"), "d");
    EXPECT_EQ(Settings::GetString("ads.", "d"), "d");
    // A dot always separates levels, so this looks for "dotted" inside "plain" and never tries the
    // literal key.
    EXPECT_EQ(Settings::GetString("plain.dotted", "d"), "d");
    EXPECT_EQ(Settings::GetString("ads.rewardCountdownSeconds", "d"), "d");
    EXPECT_EQ(Settings::GetInt("ads.keyword", -1), -1);
    EXPECT_EQ(Settings::GetInt("ads.half", -1), -1);
    // 1e12 is whole but does not fit a 32-bit int.
    EXPECT_EQ(Settings::GetInt("ads.huge", -1), -1);
    EXPECT_EQ(Settings::GetInt("ads.noFill", -1), -1);
    EXPECT_FALSE(Settings::GetBool("ads.rewardCountdownSeconds", false));
    EXPECT_TRUE(Settings::GetStringList("ads.keyword").empty());
}

// 1e300 fits a double, so the file loads, but it exceeds a float's limit of about 3.4e38, and so
// does -1e39 in size. A value outside the caller's bounds gives the fallback and is not clamped:
// 12.5 with a maximum of 10 gives 3, not 10.
TEST_F(SettingsTest, NumbersOutsideTheirRangeGiveTheDefault) {
    WriteSettings(R"({"ads": {"rewardCountdownSeconds": 1e300, "small": -1e39, "fine": 12.5, "count": 7,
                             "big": 2147483647}})");
    ASSERT_TRUE(Settings::Load());
    EXPECT_EQ(Settings::GetFloat("ads.rewardCountdownSeconds", 3.0f), 3.0f) << "beyond what a float holds";
    EXPECT_EQ(Settings::GetFloat("ads.small", 1.0f), 1.0f);
    EXPECT_EQ(Settings::GetFloat("ads.rewardCountdownSeconds", 3.0f, 0.0f, 30.0f), 3.0f);
    EXPECT_EQ(Settings::GetFloat("ads.fine", 3.0f, 0.0f, 30.0f), 12.5f);
    EXPECT_EQ(Settings::GetFloat("ads.fine", 3.0f, 0.0f, 10.0f), 3.0f);
    EXPECT_EQ(Settings::GetInt("ads.count", 1, 0, 10), 7);
    EXPECT_EQ(Settings::GetInt("ads.count", 1, 0, 5), 1);
    EXPECT_EQ(Settings::GetInt("ads.big", 1, 0, 100), 1);
}

// A failed Load also discards what an earlier one stored, so the fallback comes back and not
// "brain-training".
TEST_F(SettingsTest, AReloadAfterTheFileBreaksForgetsTheOldValues) {
    WriteSettings(R"({"ads": {"keyword": "brain-training"}})");
    ASSERT_TRUE(Settings::Load());
    WriteSettings("{ broken");
    EXPECT_FALSE(Settings::Load());
    EXPECT_EQ(Settings::GetString("ads.keyword", "d"), "d");
}

#ifdef COGNIFLUX_SOURCE_ASSETS
TEST_F(SettingsTest, ShippedSettingsHoldEveryBuildSetting) {
    Resources::SetAssetRoot(COGNIFLUX_SOURCE_ASSETS);
    ASSERT_TRUE(Settings::Load());

    const std::regex adUnit("ca-app-pub-[0-9]{16}/[0-9]{10}");
    EXPECT_TRUE(std::regex_match(Settings::GetString("ads.interstitialUnit"), adUnit));
    EXPECT_TRUE(std::regex_match(Settings::GetString("ads.rewardedInterstitialUnit"), adUnit));
    EXPECT_NE(Settings::GetString("ads.interstitialUnit"), Settings::GetString("ads.rewardedInterstitialUnit"));

    const auto devices = Settings::GetStringList("ads.testDevices");
    ASSERT_EQ(devices.size(), 4u);
    int hexIds = 0, guids = 0;
    for (const auto& id : devices) {
        // Each match adds 0 or 1. The patterns exclude each other, since only the second has
        // dashes, so 3 and 1 together account for all four ids.
        hexIds += std::regex_match(id, std::regex("[0-9A-F]{32}"));
        guids += std::regex_match(id, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}"));
    }
    EXPECT_EQ(hexIds, 3);
    EXPECT_EQ(guids, 1);

    EXPECT_EQ(Settings::GetString("ads.keyword"), "brain-training");
    // The fallback is true, so a missing key would fail here instead of passing as false.
    EXPECT_FALSE(Settings::GetBool("ads.noFill", true));
    EXPECT_EQ(Settings::GetInt("ads.rewardCountdownSeconds"), 3);
    EXPECT_EQ(Settings::GetString("store.marketGame"), "market://details?id=com.quorvel.cogniflux");
    EXPECT_EQ(Settings::GetString("store.marketQuorvel"), "market://search?q=pub:Quorvel");
    EXPECT_EQ(Settings::GetString("store.playStoreGame"),
              "https://play.google.com/store/apps/details?id=com.quorvel.cogniflux");
    EXPECT_EQ(Settings::GetString("web.page"), Settings::GetString("store.playStoreGame"));
    for (const char* link : {"store.playStoreGame", "store.moreGamesPage", "web.page"}) {
        EXPECT_TRUE(engine::Device::IsOpenableURL(Settings::GetString(link))) << link;
    }
    EXPECT_EQ(Settings::GetString("share.title"), "Cogniflux");
    EXPECT_EQ(Settings::GetString("share.subject"), "Quorvel games");
    EXPECT_EQ(Settings::GetString("share.multipleTitle"), "Cogniflux");
    EXPECT_EQ(Settings::GetString("share.textTitle"), "Cogniflux");
    EXPECT_EQ(Settings::GetString("leaderboard.backend"), "embedded");
}
#endif

}  // namespace
