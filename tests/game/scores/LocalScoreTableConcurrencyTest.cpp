// Several games on one data folder saving high scores at the same moment: every score
// that belongs in the top ten is there afterwards, in order. Each game is a process of its
// own, as two windows would be; each looks up its place before the others save, as the
// results screen does before its dialog.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/TempFolder.h"
#include "game/scores/LocalScoreTable.h"

namespace game {
namespace {

using engine::PlayerPrefs;
using Entry = LocalScoreTable::Entry;

struct Case {
    const char* name;
    std::vector<float> before;                 // the table at the start, best first
    std::vector<std::vector<float>> games;     // the scores each game saves, in turn
};

// Best first; equal scores by name, since which of two games saving the same score at
// the same moment comes first is not decided.
std::vector<Entry> Ranked(std::vector<Entry> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.points != b.points ? a.points > b.points : a.name < b.name;
    });
    entries.resize(LocalScoreTable::kSize);
    return entries;
}

// The name game g saves its k-th score under.
std::string SaverName(size_t g, size_t k) {
    std::string name = "g";
    name += std::to_string(g);
    name += 's';
    name += std::to_string(k);
    return name;
}

// The texts here are built by appending: at -O3, GCC 12 warns falsely (-Wrestrict) on
// "literal" + std::string in this file.
std::string Describe(const std::vector<Entry>& entries) {
    std::string text;
    for (const Entry& e : entries) {
        text += '(';
        text += LocalScoreTable::FormatPoints(e.points);
        text += ' ';
        text += e.name;
        text += ") ";
    }
    return text;
}

TEST(LocalScoreTableConcurrencyTest, GamesSavingAtOnceKeepEveryScoreInOrder) {
    const Case cases[] = {
        {"two games, empty table", {}, {{201.7f}, {188.2f}}},
        {"two games, the same score", {}, {{50.0f}, {50.0f}}},
        {"four games, three saves each", {}, {{10, 20, 30}, {11, 21, 31}, {12, 22, 32}, {13, 23, 33}}},
        {"a full table: some scores are pushed out by the others",
         {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
         {{95, 15, 55}, {85, 45, 12}, {75, 35, 65}}},
        {"six games on a half-full table", {150, 120, 90, 60, 30}, {{140}, {130}, {110}, {100}, {80}, {70}}},
    };
    const LocalScoreTable table(2, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enginetest::TempFolder folder;
        const std::string db = folder.File("prefs.sqlite");
        std::vector<Entry> all(LocalScoreTable::kSize);
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(db));
        for (size_t p = 0; p < c.before.size(); ++p) {
            const std::string name = "old" + std::to_string(p);
            PlayerPrefs::SetFloat(table.pointsPrefix() + std::to_string(p), c.before[p]);
            PlayerPrefs::SetString(table.namePrefix() + std::to_string(p), name);
            all.push_back({c.before[p], name});
        }
        PlayerPrefs::Close();  // no connection may cross the fork

        // Every game reads where its scores would enter before any of them saves: each
        // says so on `ready`, and all wait on `gate` until the parent closes it.
        int gate[2], ready[2];
        ASSERT_EQ(pipe(gate), 0);
        ASSERT_EQ(pipe(ready), 0);
        std::vector<pid_t> children;
        for (size_t g = 0; g < c.games.size(); ++g) {
            for (size_t k = 0; k < c.games[g].size(); ++k) {
                all.push_back({c.games[g][k], SaverName(g, k)});
            }
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(gate[1]);
                close(ready[0]);
                PlayerPrefs::Open(db);
                bool enters = true;
                for (float score : c.games[g]) enters = enters && table.PositionFor(score) >= 0;
                (void)!write(ready[1], "r", 1);
                close(ready[1]);
                char released;
                (void)!read(gate[0], &released, 1);  // returns once the parent closes its end
                for (size_t k = 0; k < c.games[g].size(); ++k) {
                    table.Insert(c.games[g][k], SaverName(g, k));
                }
                PlayerPrefs::Close();
                _exit(enters ? 0 : 3);
            }
            children.push_back(child);
        }
        close(gate[0]);
        close(ready[1]);
        for (size_t g = 0; g < children.size(); ++g) {
            char readyByte;
            ASSERT_EQ(read(ready[0], &readyByte, 1), 1) << "a game ended before it was ready";
        }
        close(ready[0]);
        close(gate[1]);  // all games save now
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }

        ASSERT_TRUE(PlayerPrefs::Open(db));
        const std::vector<Entry> found = table.ReadAll();
        PlayerPrefs::Close();
        for (size_t p = 1; p < found.size(); ++p) {
            EXPECT_GE(found[p - 1].points, found[p].points) << "out of order at " << p << ": " << Describe(found);
        }
        const std::vector<Entry> expected = Ranked(all);
        const std::vector<Entry> got = Ranked(found);
        bool same = true;
        for (size_t p = 0; p < expected.size(); ++p) {
            same = same && expected[p].points == got[p].points && expected[p].name == got[p].name;
        }
        EXPECT_TRUE(same) << "expected " << Describe(expected) << "\n  found " << Describe(found);
    }
}

}  // namespace
}  // namespace game
#endif
