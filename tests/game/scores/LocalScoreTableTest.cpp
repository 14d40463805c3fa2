/*
 * Checks the top-ten high-score table: where a score would enter, what an insert moves, how names
 * are cleaned and which preference keys are used. Tests set up a table through Insert or by
 * writing the position keys straight to PlayerPrefs, then read it back with ReadAll or by key. The
 * preference store and the GameHelper mode settings are shared by the whole process, so the
 * fixture resets both around each test.
 */
#include "game/scores/LocalScoreTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "game/core/GameHelper.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// The store lives in memory until it is opened, so each test starts from nothing.
class LocalScoreTableTest : public ::testing::Test {
protected:
    // Cleared before as well as after, so neither leftovers from other suites nor a test that
    // stopped early can change a result.
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        GameHelper::ResetForTests();
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        GameHelper::ResetForTests();
    }

    // Fills positions 0..9 with the given scores, named "p0".."p9".
    static void Fill(const LocalScoreTable& table, const std::vector<float>& scores) {
        // Bypasses Insert, so nothing is sorted or checked: callers pass scores best first.
        // Positions past the end of the list stay unset.
        for (int p = 0; p < static_cast<int>(scores.size()); ++p) {
            PlayerPrefs::SetFloat(table.pointsPrefix() + std::to_string(p), scores[p]);
            PlayerPrefs::SetString(table.namePrefix() + std::to_string(p), std::string("p").append(std::to_string(p)));
        }
    }
    static std::vector<float> Points(const LocalScoreTable& table) {
        std::vector<float> points;
        for (const auto& e : table.ReadAll()) points.push_back(e.points);
        return points;
    }
};

TEST_F(LocalScoreTableTest, AnEmptyTableTakesAnyPositiveScoreAtTheTop) {
    LocalScoreTable table(2, false);
    // PositionFor only looks up a place, from 0 for the best to 9, and gives -1 when the score
    // does not enter.
    EXPECT_EQ(table.PositionFor(0.0f), -1) << "a score of 0 never enters";
    ASSERT_EQ(table.PositionFor(12.5f), 0);
    EXPECT_EQ(table.Insert(12.5f, "Ana"), "Ana");

    const auto entries = table.ReadAll();
    // All ten positions come back even with one stored; the others read as 0 points and an empty
    // name.
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_FLOAT_EQ(entries[0].points, 12.5f);
    EXPECT_EQ(entries[0].name, "Ana");
    for (int p = 1; p < 10; ++p) {
        EXPECT_FLOAT_EQ(entries[p].points, 0.0f) << p;
        EXPECT_EQ(entries[p].name, "") << p;
    }
    // While a position is empty, any positive score still enters, below the stored one.
    EXPECT_EQ(table.PositionFor(0.5f), 1);
}

TEST_F(LocalScoreTableTest, AScoreEqualToTheLastDoesNotEnterAndABetterOneReplacesIt) {
    LocalScoreTable table(1, true);
    Fill(table, {130, 120, 110, 100, 90, 80, 70, 60, 50, 40});
    // The score must be strictly higher: 40 ties with the last entry and stays out, while 40.01
    // beats only that one and gets position 9.
    EXPECT_EQ(table.PositionFor(40.0f), -1);
    ASSERT_EQ(table.PositionFor(40.01f), 9);

    // At the last position there is nothing to move down, so p9 is overwritten and p8 stays where
    // it was.
    table.Insert(40.01f, "Eve");
    const auto entries = table.ReadAll();
    EXPECT_FLOAT_EQ(entries[9].points, 40.01f);
    EXPECT_EQ(entries[9].name, "Eve");
    EXPECT_FLOAT_EQ(entries[8].points, 50.0f);
    EXPECT_EQ(entries[8].name, "p8");
}

TEST_F(LocalScoreTableTest, InsertingInAFullTableMovesTheLowerEntriesDownAndDropsTheLast) {
    LocalScoreTable table(3, false);
    Fill(table, {100, 90, 80, 70, 60, 50, 40, 30, 20, 10});
    // 95 is below 100 and above 90, hence position 1. The insert then shifts 90 to 20 down by one
    // and the 10 falls off the end.
    ASSERT_EQ(table.PositionFor(95.0f), 1);
    table.Insert(95.0f, "Max");

    EXPECT_EQ(Points(table), (std::vector<float>{100, 95, 90, 80, 70, 60, 50, 40, 30, 20}));
    const auto entries = table.ReadAll();
    EXPECT_EQ(entries[0].name, "p0") << "positions above the new score are not touched";
    EXPECT_EQ(entries[1].name, "Max");
    EXPECT_EQ(entries[2].name, "p1") << "names move with their scores";
    EXPECT_EQ(entries[9].name, "p8");

    // A score that does not enter writes nothing.
    table.Insert(20.0f, "Nobody");
    table.Insert(0.0f, "Nobody");
    // The last score is now 20, so another 20 is only a tie, and 0 never enters.
    EXPECT_EQ(Points(table), (std::vector<float>{100, 95, 90, 80, 70, 60, 50, 40, 30, 20}));
    // The name has to be checked too: a 20 wrongly replacing the stored 20 would leave the points
    // looking the same.
    EXPECT_EQ(table.ReadAll()[9].name, "p8");
}

TEST_F(LocalScoreTableTest, AnEmptyNameIsStoredAsPlayer) {
    LocalScoreTable table(2, false);
    EXPECT_EQ(table.Insert(30.0f, ""), "Player");
    EXPECT_EQ(table.ReadAll()[0].name, "Player");
    // The key is the prefix ScoreName_Dif2 followed by position 0, not a difficulty of 20.
    EXPECT_EQ(PlayerPrefs::GetString("ScoreName_Dif20"), "Player");
}

TEST_F(LocalScoreTableTest, InvisibleNamesAreStoredAsPlayerAndLongOnesAreCut) {
    LocalScoreTable table(2, false);
    // Written as raw UTF-8 bytes, since these characters could not be told apart, or even seen, in
    // the source.
    const char* invisible[] = {
        "   ", "\t", "\xE2\x80\x8B\xE2\x80\x8B",  // zero-width spaces
        "\xE2\x80\xAE", "\xCC\x81\xCC\x81",            // an override alone; marks alone
        "\xE3\x85\xA4", "\xE2\xA0\x80", "\xEF\xB8\x8F", // Hangul filler, blank Braille, a selector
    };
    for (const char* name : invisible) {
        SCOPED_TRACE(name);
        // Insert returns the name as stored. The eight equal scores each find a place because the
        // table still has empty positions.
        EXPECT_EQ(table.Insert(30.0f, name), "Player");
    }
    // Ten mebibytes of one letter, to show that the length of the input does not matter: 20
    // letters are kept.
    const std::string huge(10 * 1024 * 1024, 'n');
    EXPECT_EQ(table.Insert(31.0f, huge), std::string(20, 'n'));
    // The literal is split because a hex escape takes in every hex digit that follows, and the A
    // of Ana is one. Unlike the override alone above, visible letters remain here, so the name is
    // kept.
    EXPECT_EQ(table.Insert(32.0f, "\xE2\x80\xAE" "Ana"), "Ana") << "a bidi override is dropped";
}

TEST_F(LocalScoreTableTest, ModesAndDifficultiesNeverMix) {
    struct Key {
        int difficulty;
        bool survival;
    };
    const std::vector<Key> keys = {{1, false}, {2, false}, {3, false}, {1, true}, {2, true}, {3, true}};
    for (size_t i = 0; i < keys.size(); ++i) {
        // Every table gets a score of its own, 10 to 15, so a mix-up shows which table it came
        // from.
        LocalScoreTable(keys[i].difficulty, keys[i].survival).Insert(10.0f + i, std::string("t").append(std::to_string(i)));
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto entries = LocalScoreTable(keys[i].difficulty, keys[i].survival).ReadAll();
        EXPECT_FLOAT_EQ(entries[0].points, 10.0f + i) << "table " << i;
        EXPECT_EQ(entries[0].name, std::string("t").append(std::to_string(i))) << "table " << i;
        // Had two tables shared keys, the second score would sit beside the first: with tables 0
        // and 3 mixed, 13 would be on top and 10 here.
        EXPECT_FLOAT_EQ(entries[1].points, 0.0f) << "table " << i << " received another table's score";
    }
}

TEST_F(LocalScoreTableTest, EntriesUseTheExactPreferenceKeys) {
    struct Case {
        int difficulty;
        bool survival;
        const char* pointsPrefix;
        const char* namePrefix;
    };
    const Case cases[] = {
        {1, false, "ScorePoints_Dif1", "ScoreName_Dif1"},
        {2, true, "ScorePoints_Dif2_SURV", "ScoreName_Dif2_SURV"},
        {3, false, "ScorePoints_Dif3", "ScoreName_Dif3"},
        {7, false, "ScorePoints", "ScoreName"},  // outside 1..3 no difficulty is appended
        {0, true, "ScorePoints_SURV", "ScoreName_SURV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointsPrefix);
        // Needed in each round because the check below lists the whole store, where the keys of
        // the previous case would count as extra.
        PlayerPrefs::DeleteAll();
        LocalScoreTable(c.difficulty, c.survival).Insert(12.5f, "Ana");
        // For the first case this reads ScorePoints_Dif10: difficulty 1, then position 0.
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(std::string(c.pointsPrefix) + "0"), 12.5f);
        EXPECT_EQ(PlayerPrefs::GetString(std::string(c.namePrefix) + "0"), "Ana");
        // Insertion moves every lower position, so all ten pairs are written, and nothing else:
        // the prefix followed by the position, no separator.
        std::set<std::string> expected;
        // Builds 20 strings of key and type, such as ScorePoints_Dif10:float and
        // ScoreName_Dif10:string.
        for (int p = 0; p < 10; ++p) {
            expected.insert(c.pointsPrefix + std::to_string(p) + ":float");
            expected.insert(c.namePrefix + std::to_string(p) + ":string");
        }
        std::set<std::string> written;
        // Including the type catches a value stored under the right key as the wrong kind.
        // Comparing whole sets fails on a missing key and on an extra one.
        for (const auto& e : PlayerPrefs::All()) written.insert(e.key + ":" + e.type);
        EXPECT_EQ(written, expected);
    }
}

// Current is called anew after each change, so the second half shows that it takes the settings as
// they are at the call and keeps no earlier table.
TEST_F(LocalScoreTableTest, CurrentFollowsTheModeSettings) {
    GameHelper::difficulty = 3;
    GameHelper::survival = true;
    EXPECT_EQ(LocalScoreTable::Current().pointsPrefix(), "ScorePoints_Dif3_SURV");
    EXPECT_EQ(LocalScoreTable::Current().namePrefix(), "ScoreName_Dif3_SURV");
    GameHelper::difficulty = 1;
    GameHelper::survival = false;
    EXPECT_EQ(LocalScoreTable::Current().pointsPrefix(), "ScorePoints_Dif1");
}

TEST_F(LocalScoreTableTest, PointsAreShownWithoutFixedDecimals) {
    EXPECT_EQ(LocalScoreTable::FormatPoints(0.0f), "0");
    EXPECT_EQ(LocalScoreTable::FormatPoints(40.0f), "40");
    EXPECT_EQ(LocalScoreTable::FormatPoints(12.5f), "12.5");
    // 172.8 has no exact float; the nearest is about 172.800003, and those extra digits must not
    // be shown.
    EXPECT_EQ(LocalScoreTable::FormatPoints(172.8f), "172.8");
}

}  // namespace
}  // namespace game
