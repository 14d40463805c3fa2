// A high-score insert killed at every write SQLite makes for it: afterwards the table
// must read exactly as before the insert or exactly as after it.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/TempFolder.h"
#include "game/scores/LocalScoreTable.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// A VFS over the default one that kills the process at its Nth write, sync or truncate,
// or (gFailAt) makes that one and every later one fail as on a full disk.
int gKillAt = 0;
// One-based like gKillAt, and 0 turns it off. Each test arms only one of the two.
int gFailAt = 0;
// Advances only while gKillAt or gFailAt is above zero, because && stops at the first false test.
// File work done before arming therefore uses up no numbers.
int gFileOps = 0;
// SQLite keeps the pointer it is given at registration, so this has to outlive every connection
// opened through it.
sqlite3_vfs gCrashVfs;
sqlite3_vfs* gRealVfs = nullptr;
// Every wrapped file points at this one table, so it must stay in place while any of them is open.
sqlite3_io_methods gCrashMethods;
// The method table gCrashMethods was last built from; CrashOpen rebuilds only when a file brings
// another one.
const sqlite3_io_methods* gRealMethods = nullptr;

// What SQLite sees as its file handle. The base must stay the first member, since SQLite passes a
// sqlite3_file* that is cast back to CrashFile*.
struct CrashFile {
    sqlite3_file base;
    sqlite3_file* real;  // allocated right after this struct
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<CrashFile*>(f)->real; }
// True when this operation is to fail.
bool CountOp() {
    // With gKillAt at 3, operations 1 and 2 go through and the process dies before the third
    // reaches the file. SIGKILL cannot be caught, so no rollback or cleanup runs and recovery is
    // left to the next open.
    if (gKillAt > 0 && ++gFileOps == gKillAt) raise(SIGKILL);
    // Uses >= where the kill uses ==: with gFailAt at 3, operations 3, 4, 5 and so on all fail,
    // including those SQLite would make to undo the insert.
    return gFailAt > 0 && ++gFileOps >= gFailAt;
}
// A refused write leaves the real file untouched; no part of the data is written.
int CrashWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (CountOp()) return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
// Counting syncs puts a stop between a write and its flush as well. What was written before a kill
// is still in the system's cache, so this models a dying process, not a power cut.
int CrashSync(sqlite3_file* f, int flags) {
    if (CountOp()) return SQLITE_IOERR_FSYNC;
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int CrashTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (CountOp()) return SQLITE_IOERR_TRUNCATE;
    return Real(f)->pMethods->xTruncate(Real(f), size);
}

// Opens the real file in the bytes behind the CrashFile and puts the counting methods in front of
// it. The real VFS is passed to its own xOpen, not the wrapper SQLite called.
int CrashOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* crash = reinterpret_cast<CrashFile*>(file);
    crash->real = reinterpret_cast<sqlite3_file*>(crash + 1);
    const int rc = gRealVfs->xOpen(gRealVfs, name, crash->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open. Null therefore has
    // to be passed on as null, and a failed open that did set methods is still wrapped so that its
    // close gets through.
    if (crash->real->pMethods == nullptr) {
        file->pMethods = nullptr;
        return rc;
    }
    if (gRealMethods != crash->real->pMethods) {
        // Every method passes through to the real file; three count first.
        gRealMethods = crash->real->pMethods;
        // The copy brings iVersion along. Each method is then replaced, because a real method left
        // in place would take a CrashFile for its own file structure.
        gCrashMethods = *gRealMethods;
        gCrashMethods.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
        gCrashMethods.xRead = [](sqlite3_file* f, void* d, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xRead(Real(f), d, n, o);
        };
        gCrashMethods.xWrite = CrashWrite;
        gCrashMethods.xTruncate = CrashTruncate;
        gCrashMethods.xSync = CrashSync;
        gCrashMethods.xFileSize = [](sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); };
        gCrashMethods.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
        gCrashMethods.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
        gCrashMethods.xCheckReservedLock = [](sqlite3_file* f, int* r) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), r);
        };
        gCrashMethods.xFileControl = [](sqlite3_file* f, int op, void* a) {
            return Real(f)->pMethods->xFileControl(Real(f), op, a);
        };
        gCrashMethods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        gCrashMethods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        // The shared-memory methods came with version 2 of the table and xFetch and xUnfetch with
        // version 3; the copied iVersion tells SQLite which it may call.
        gCrashMethods.xShmMap = [](sqlite3_file* f, int i, int s, int e, void volatile** p) {
            return Real(f)->pMethods->xShmMap(Real(f), i, s, e, p);
        };
        gCrashMethods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) {
            return Real(f)->pMethods->xShmLock(Real(f), o, n, fl);
        };
        gCrashMethods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
        gCrashMethods.xShmUnmap = [](sqlite3_file* f, int d) { return Real(f)->pMethods->xShmUnmap(Real(f), d); };
        gCrashMethods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
            return Real(f)->pMethods->xFetch(Real(f), o, n, p);
        };
        gCrashMethods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
            return Real(f)->pMethods->xUnfetch(Real(f), o, p);
        };
    }
    file->pMethods = &gCrashMethods;
    return rc;
}

void InstallCrashVfs() {
    // Looked up once: while the crash VFS is installed it is itself the default, and finding it
    // here would make CrashOpen call itself.
    if (!gRealVfs) gRealVfs = sqlite3_vfs_find(nullptr);
    gCrashVfs = *gRealVfs;
    gCrashVfs.zName = "crash-at-nth-write";
    // SQLite allocates this many bytes for each file, so it must cover both structures. With
    // 8-byte pointers CrashFile takes 16, and the real file starts at byte 16.
    gCrashVfs.szOsFile = static_cast<int>(sizeof(CrashFile)) + gRealVfs->szOsFile;
    gCrashVfs.xOpen = CrashOpen;
    // The 1 makes it the default, used by connections opened from now on that name no VFS. Those
    // already open keep theirs.
    sqlite3_vfs_register(&gCrashVfs, 1);
}

using Table = std::vector<LocalScoreTable::Entry>;

std::string Describe(const Table& t) {
    std::ostringstream s;
    for (const auto& e : t) s << "(" << e.points << " " << e.name << ") ";
    return s.str();
}
// Ten entries, p0 with 100 points down to p9 with 10. (A name made as "p" + std::to_string
// draws a false -Wrestrict from GCC 12 at -O3, which std::string("p") + ... does not.)
void FillTable(const LocalScoreTable& table) {
    // Scores fall from one insert to the next, so each lands in the first empty position and moves
    // no stored entry.
    for (int p = 0; p < LocalScoreTable::kSize; ++p) table.Insert(100.0f - 10.0f * p, std::string("p") + std::to_string(p));
}
// Position counts, and floats are compared exactly: the tables compared hold the same stored
// values, not recomputed ones.
bool Same(const Table& a, const Table& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].points != b[i].points || a[i].name != b[i].name) return false;
    }
    return true;
}

// Records the table before and after an undisturbed insert, then repeats the insert in child
// processes, each killed one operation later than the last, and compares what the parent reads
// back.
TEST(LocalScoreTableCrashTest, AnInsertKilledAtAnyWriteLeavesTheTableBeforeOrAfter) {
    enginetest::TempFolder folder;
    const std::string db = folder.File("prefs.sqlite");
    const LocalScoreTable table(2, false);

    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(db));
    FillTable(table);
    const Table before = table.ReadAll();
    // 95 goes between 100 and 90: it takes position 1, p1 to p8 move down one and p9 drops out.
    table.Insert(95.0f, "new");
    const Table after = table.ReadAll();
    PlayerPrefs::Close();
    // Were the two equal, the comparison in each round could not tell a kept insert from a lost
    // one.
    ASSERT_FALSE(Same(before, after));

    int kills = 0;
    // 200 is only a ceiling. If the insert makes N counted operations, rounds 1 to N are killed
    // and round N + 1 ends the loop.
    for (int killAt = 1; killAt < 200; ++killAt) {
        // Each round starts from the table before the insert.
        ASSERT_TRUE(PlayerPrefs::Open(db));
        for (int p = 0; p < LocalScoreTable::kSize; ++p) {
            PlayerPrefs::SetFloat(table.pointsPrefix() + std::to_string(p), before[p].points);
            PlayerPrefs::SetString(table.namePrefix() + std::to_string(p), before[p].name);
        }
        // An SQLite connection must not be carried across a fork.
        PlayerPrefs::Close();

        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            InstallCrashVfs();
            PlayerPrefs::Open(db);
            // Armed after the open, so operation 1 is the first one the insert makes.
            gKillAt = killAt;
            table.Insert(95.0f, "new");
            // Leaves without running destructors or exit handlers, and keeps the child out of the
            // parent's half of the test.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0));

        // The parent never installed the crash VFS here; this ordinary open is where SQLite
        // recovers from an interrupted transaction.
        ASSERT_TRUE(PlayerPrefs::Open(db));
        const Table found = table.ReadAll();
        PlayerPrefs::Close();
        EXPECT_TRUE(Same(found, before) || Same(found, after))
            << "killed at write " << killAt << ": " << Describe(found);
        if (!killed) break;  // the insert finished before its killAt-th write
        ++kills;
    }
    // An insert that moves nine entries makes several writes; each was a kill point.
    EXPECT_GE(kills, 2);
}

// Runs without a fork, since the process survives a failed write and its own view of the table is
// checked too.
TEST(LocalScoreTableCrashTest, AnInsertOnAFullDiskIsKeptWholeOrNotAtAll) {
    enginetest::TempFolder folder;
    const std::string db = folder.File("prefs.sqlite");
    const LocalScoreTable table(3, true);
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(db));
    FillTable(table);
    const Table before = table.ReadAll();
    // 500 beats every entry, so all ten positions change.
    table.Insert(500.0f, "new");
    const Table after = table.ReadAll();
    PlayerPrefs::Close();

    int failures = 0;
    for (int failAt = 1; failAt < 100; ++failAt) {
        ASSERT_TRUE(PlayerPrefs::Open(db));
        for (int p = 0; p < LocalScoreTable::kSize; ++p) {
            PlayerPrefs::SetFloat(table.pointsPrefix() + std::to_string(p), before[p].points);
            PlayerPrefs::SetString(table.namePrefix() + std::to_string(p), before[p].name);
        }
        PlayerPrefs::Close();

        InstallCrashVfs();
        PlayerPrefs::Open(db);
        // Rounds share this process, so the count of the previous one has to be cleared.
        gFileOps = 0;
        gFailAt = failAt;
        table.Insert(500.0f, "new");
        // Taken before the reads and the close, whose operations would also be counted.
        const bool failed = gFileOps >= failAt;
        EXPECT_TRUE(Same(table.ReadAll(), after)) << "this session still shows the new score";
        // Closed while writes still fail, so nothing held back can reach the disk at the last
        // moment.
        PlayerPrefs::Close();
        gFailAt = 0;
        // Only after the close, as the open connection uses this VFS. The next open then reads the
        // file without the wrapper.
        sqlite3_vfs_unregister(&gCrashVfs);

        ASSERT_TRUE(PlayerPrefs::Open(db));
        const Table found = table.ReadAll();
        PlayerPrefs::Close();
        EXPECT_TRUE(Same(found, before) || Same(found, after)) << "failing from write " << failAt << ": " << Describe(found);
        if (!failed) break;
        ++failures;
    }
    EXPECT_GE(failures, 1);
}

}  // namespace
}  // namespace game
#endif
