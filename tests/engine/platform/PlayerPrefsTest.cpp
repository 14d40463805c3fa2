/*
 * Checks a static key/value store of ints, floats and strings that stays in memory until Open()
 * ties it to an SQLite file. The tests write through the setters, and those about durability then
 * close and reopen the same file in a temp folder, so reads come from disk. Others look at the
 * file from outside: through a second SQLite connection, after a child process that exits without
 * closing, or with damaged or empty bytes put in its place. The store outlives any one test
 * object, so the fixture closes it before and after each test.
 */
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "engine/core/Log.h"
#include "engine/platform/TempFolder.h"

using engine::PlayerPrefs;
using enginetest::TempFolder;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    // Closing on both sides keeps tests independent: the first call drops what earlier code in
    // this process left in the store, the second lets go of the database before the fixture's
    // members, folder among them, are destroyed.
    void SetUp() override { PlayerPrefs::Close(); }
    void TearDown() override { PlayerPrefs::Close(); }

    std::string DbPath() const { return folder.File("prefs.db"); }

    // Reopens the file so that what follows is read back from disk, not from the cache.
    void Reopen() {
        // The check on "int" proves something only in tests that stored that key; in the others it
        // passes anyway. An ASSERT_ returns from the function it stands in, so a failure here ends
        // this helper and the calling test still runs on.
        PlayerPrefs::Close();
        ASSERT_FALSE(PlayerPrefs::HasKey("int")) << "Close() must leave an empty in-memory store";
        ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
    }

    // GoogleTest builds a new fixture object for each test, so no test shares this object with
    // another.
    TempFolder folder;
};

// Compares representations, not values: 0.0f and -0.0f differ here although == calls them equal,
// and a NaN matches a NaN with the same bits.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(PlayerPrefsTest, InMemoryBeforeOpenRoundTripsEachTypeWithDefaults) {
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    // The default passed by the caller comes back for a missing key; with none passed, the result
    // is 0 or an empty string.
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "dflt"), "dflt");
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");

    PlayerPrefs::SetInt("int", -42);
    PlayerPrefs::SetFloat("float", 0.1f);
    PlayerPrefs::SetString("string", "hola");
    EXPECT_EQ(PlayerPrefs::GetInt("int", 1), -42);
    EXPECT_EQ(PlayerPrefs::GetFloat("float", 1.0f), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetString("string", "x"), "hola");

    PlayerPrefs::DeleteKey("int");
    EXPECT_FALSE(PlayerPrefs::HasKey("int"));
    // A deleted key reads like one never set: the default 9 comes back, not the old -42.
    EXPECT_EQ(PlayerPrefs::GetInt("int", 9), 9);
    EXPECT_TRUE(PlayerPrefs::HasKey("float"));
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::All().empty());
}

// Types are never converted: the string "12" does not read as the int 12, nor the int 5 as 5.0f.
// For "retyped" the last write decides the type as well as the value, so the earlier int 3 must
// not show through after reopening.
TEST_F(PlayerPrefsTest, ReadingAnotherTypeGivesTheDefaultInMemoryAndOnDisk) {
    ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
    PlayerPrefs::SetInt("int", 5);
    PlayerPrefs::SetFloat("float", 1.25f);
    PlayerPrefs::SetString("string", "12");
    PlayerPrefs::SetInt("retyped", 3);
    PlayerPrefs::SetString("retyped", "now text");

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "from the cache" : "after reopening");
        EXPECT_EQ(PlayerPrefs::GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetInt("float", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetString("float", "d"), "d");
        EXPECT_EQ(PlayerPrefs::GetInt("string", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetFloat("string", -1.0f), -1.0f);
        EXPECT_EQ(PlayerPrefs::GetInt("retyped", -1), -1);
        EXPECT_EQ(PlayerPrefs::GetString("retyped"), "now text");
        // Reopening at the end of the first pass makes the second run the same checks on values
        // loaded from the file.
        if (pass == 0) Reopen();
    }
}

TEST_F(PlayerPrefsTest, ValuesSurviveCloseAndOpenExactly) {
    ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    PlayerPrefs::SetInt("int", 1);
    PlayerPrefs::SetInt("intMin", INT_MIN);
    PlayerPrefs::SetInt("intMax", INT_MAX);
    PlayerPrefs::SetFloat("float", 0.1f);
    PlayerPrefs::SetFloat("inf", std::numeric_limits<float>::infinity());
    // SQLite turns a NaN bound as a REAL into NULL, so this entry checks that reading it back
    // still gives a NaN and not some number.
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    // The smallest positive float, about 1.4e-45. It fits a double exactly, but any flush to zero
    // or short decimal text on the way would lose it.
    PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("utf8", "Привет, 世界 مرحبا");
    // The explicit length 3 keeps the byte after the NUL; built from the literal alone, the string
    // would end at "a". The value survives only if it is written and read back by length.
    PlayerPrefs::SetString("nul", std::string("a\0b", 3));
    PlayerPrefs::SetInt("int", 2);  // overwrite

    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("int"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("intMin"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("intMax"), INT_MAX);
    EXPECT_TRUE(SameBits(PlayerPrefs::GetFloat("float"), 0.1f));
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), std::numeric_limits<float>::infinity());
    // A NaN never equals itself, so EXPECT_EQ could not pass here.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    // An empty string is a stored value and not an absent one; if the two were mixed up, "d" would
    // come back.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "d"), "");
    EXPECT_EQ(PlayerPrefs::GetString("utf8"), "Привет, 世界 مرحبا");
    EXPECT_EQ(PlayerPrefs::GetString("nul"), std::string("a\0b", 3));
}

TEST_F(PlayerPrefsTest, DeletesAreDurable) {
    ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
    PlayerPrefs::SetInt("keep", 1);
    PlayerPrefs::SetInt("gone", 2);
    PlayerPrefs::DeleteKey("gone");
    // Deleting a key that does not exist must do nothing, and in particular must leave "keep"
    // alone.
    PlayerPrefs::DeleteKey("never-there");
    Reopen();
    EXPECT_TRUE(PlayerPrefs::HasKey("keep"));
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));

    PlayerPrefs::DeleteAll();
    Reopen();
    EXPECT_TRUE(PlayerPrefs::All().empty());
    PlayerPrefs::SetInt("after", 3);  // the table is still there after DeleteAll
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 3);
}

TEST_F(PlayerPrefsTest, EveryWriteIsVisibleToAnotherConnectionAtOnce) {
    ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
    PlayerPrefs::SetString("name", "Bot");
    PlayerPrefs::Save();

    sqlite3* other = nullptr;
    // The store is still open while this second connection reads the file, so the row shows up
    // only if the write is already committed and not waiting for Close().
    ASSERT_EQ(sqlite3_open_v2(DbPath().c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT svalue FROM prefs WHERE key = 'name'", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The text belongs to the statement and is gone after sqlite3_finalize(), so it is compared
    // first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "Bot");
    // The statement has to go before the connection: sqlite3_close() refuses with SQLITE_BUSY
    // while one is still alive.
    sqlite3_finalize(st);
    sqlite3_close(other);
}

#ifndef _WIN32
TEST_F(PlayerPrefsTest, WritesOfAProcessThatDiesWithoutClosingAreKept) {
    // SetUp() has closed the store, so the child opens a connection of its own. An SQLite
    // connection must not be carried across fork().
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PlayerPrefs::Open(DbPath());
        PlayerPrefs::SetInt("DIFICULTAD", 3);
        PlayerPrefs::SetFloat("SoundVolume", 0.75f);
        _exit(0);  // no Close(), no destructors: as if the game had crashed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells a normal exit from death by a signal, so a crash inside the child's writes is not
    // mistaken for lost data.
    ASSERT_TRUE(WIFEXITED(status));

    ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
    EXPECT_EQ(PlayerPrefs::GetInt("DIFICULTAD"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("SoundVolume"), 0.75f);
}
#endif

TEST_F(PlayerPrefsTest, AllListsEntriesSortedByKeyWithTypeAndText) {
    ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
    PlayerPrefs::SetInt("b", 3);
    PlayerPrefs::SetString("a", "x y");
    PlayerPrefs::SetFloat("C", 0.5f);
    PlayerPrefs::SetFloat("d", 0.1f);
    PlayerPrefs::SetInt("a0", -7);
    Reopen();

    const auto all = PlayerPrefs::All();
    // Must stop the test on a mismatch, because the loop below indexes expected by the size of
    // all.
    ASSERT_EQ(all.size(), 5u);
    // Keys sort by byte value, so "C" (0x43) comes before "a" (0x61), and "a" before the longer
    // "a0". The float 0.1f is listed as "0.1", not as its double expansion 0.100000001490116.
    const std::vector<std::vector<std::string>> expected = {
        {"C", "float", "0.5"}, {"a", "string", "x y"}, {"a0", "int", "-7"}, {"b", "int", "3"}, {"d", "float", "0.1"}};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ((std::vector<std::string>{all[i].key, all[i].type, all[i].value}), expected[i]) << "entry " << i;
    }
}

TEST_F(PlayerPrefsTest, KeysAndValuesWithQuotesAndSqlAreStoredVerbatim) {
    const std::vector<std::string> texts = {
        "O'Brien", "\"quoted\"", "x'); DROP TABLE prefs; --", "a%_b*", "", "Robert'); DELETE FROM prefs;--",
        "tab\tnew\nline", "ключ"};
    ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
    // Each text is used both as a key and inside its own value, so quoting is tested on both sides
    // and a value filed under the wrong key is noticed.
    for (const auto& t : texts) PlayerPrefs::SetString(t, "value of " + t);
    PlayerPrefs::SetInt("ScoreName_Dif1_0", 1);
    Reopen();
    for (const auto& t : texts) {
        EXPECT_EQ(PlayerPrefs::GetString(t, "<absent>"), "value of " + t) << "key [" << t << "]";
    }
    EXPECT_EQ(PlayerPrefs::GetInt("ScoreName_Dif1_0"), 1);
    // Eight texts plus the int key make 9 entries, so no two keys were merged and no embedded SQL
    // removed a row.
    EXPECT_EQ(PlayerPrefs::All().size(), texts.size() + 1);
    // A LIKE-style key must not touch its look-alikes.
    PlayerPrefs::DeleteKey("a%_b*");
    EXPECT_EQ(PlayerPrefs::All().size(), texts.size());
}

// Files found where the store should be; each must be moved aside untouched.
std::string GarbageBytes() {
    std::string bytes;
    // The pattern is fixed, so each run sees the same bytes. The multiplier is odd, so the low
    // byte passes through all 256 values before repeating; the first two bytes are 13 and 252,
    // which is not how an SQLite file begins.
    for (int i = 0; i < 3000; ++i) bytes += static_cast<char>((i * 7919 + 13) & 0xFF);
    return bytes;
}

// Runs the SQL on a database at path and returns the file's bytes. The connection is closed before
// reading so that the file is complete. sqlite3_open() would reuse an existing file, so each
// caller passes a scratch name of its own.
std::string SqliteFileWith(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return TempFolder::Read(path);
}

TEST_F(PlayerPrefsTest, UnusableFileIsMovedAsideAndAFreshStoreWorks) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"garbage bytes", GarbageBytes()});
    cases.push_back({"text file", "DIFICULTAD=2\nRATE_COUNT=5\n"});
    {
        const std::string scratch = folder.File("scratch-schema.db");
        // A sound SQLite file with a table of the right name but other columns: only a look at the
        // layout can reject it.
        cases.push_back({"wrong table layout", SqliteFileWith(scratch, "CREATE TABLE prefs(k TEXT, v TEXT);"
                                                                       "INSERT INTO prefs VALUES('a','b');")});
    }
    {
        // A real SQLite file whose second page (the table's data) is overwritten.
        const std::string scratch = folder.File("scratch-pages.db");
        // The page size has to be set before the first table is created, since SQLite fixes it
        // when the database is first written. The 200 rows hold 40 hex digits each, at least 8000
        // bytes, so the data spreads well past the range overwritten below.
        std::string bytes = SqliteFileWith(
            scratch,
            "PRAGMA page_size=1024; CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
            " ivalue INTEGER, fvalue REAL, svalue TEXT);"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200)"
            " INSERT INTO prefs SELECT 'key'||i, 2, NULL, NULL, hex(randomblob(20)) FROM n;");
        ASSERT_GT(bytes.size(), 4096u);
        // Overwrites pages 2 to 4 (bytes 1024 to 4095) and leaves page 1, with the header and the
        // schema, whole. The file still looks right from its first page; the damage shows only
        // when table data is read.
        for (std::size_t i = 1024; i < 4096; ++i) bytes[i] = static_cast<char>(0xA5);
        cases.push_back({"damaged pages", bytes});
    }

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the store open on this same path, so it has to be closed before
        // the file is replaced.
        PlayerPrefs::Close();
        TempFolder::Write(DbPath(), c.bytes);

        ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
        EXPECT_TRUE(PlayerPrefs::All().empty());
        PlayerPrefs::SetInt("DIFICULTAD", 1);
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("DIFICULTAD"), 1);

        int asideFiles = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            // rfind with position 0 matches only at the start of the name, so this tests for a
            // prefix. The -wal and -shm companions are skipped because only the main file is
            // counted and compared.
            if (name.rfind("prefs.db.corrupt-", 0) != 0 || name.find("-wal") != std::string::npos ||
                name.find("-shm") != std::string::npos) {
                continue;
            }
            ++asideFiles;
            EXPECT_EQ(TempFolder::Read(entry.path().string()), c.bytes) << "the bad file must be kept as it was";
            // Removed so that the next case again finds exactly one file set aside, its own.
            std::filesystem::remove(entry.path());
        }
        EXPECT_EQ(asideFiles, 1);
    }
}

// SQLite would take a 0-byte file as a new store without a word; the store the game made
// is never empty, so one that is lost what it held.
TEST_F(PlayerPrefsTest, AnEmptyFileIsLoggedNotTakenSilentlyAsNew) {
    const std::string log = folder.File("log.txt");
    engine::Log::SetQuiet(true);
    engine::Log::OpenFile(log);
    // Reads the log afresh on each call and counts the message over the whole file, so the number
    // adds up across opens and does not start again at zero.
    auto linesAboutIt = [&] {
        const std::string text = TempFolder::Read(log);
        int n = 0;
        for (auto at = text.find(DbPath() + " is an empty file (0 bytes)"); at != std::string::npos;
             at = text.find(DbPath() + " is an empty file (0 bytes)", at + 1)) {
            ++n;
        }
        return n;
    };
    // The order of the modes matters: the running count is 1 after ReadOnly and 2 after ReadWrite.
    // It also leaves the store open for writing, which the SetInt() after the loop needs.
    for (const auto mode : {PlayerPrefs::OpenMode::ReadOnly, PlayerPrefs::OpenMode::ReadWrite}) {
        PlayerPrefs::Close();
        TempFolder::Write(DbPath(), "");
        PlayerPrefs::Open(DbPath(), mode);
        EXPECT_EQ(linesAboutIt(), mode == PlayerPrefs::OpenMode::ReadOnly ? 1 : 2);
    }
    PlayerPrefs::SetInt("DIFICULTAD", 3);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("DIFICULTAD"), 3);
    EXPECT_EQ(linesAboutIt(), 2) << "a store with something in it is not empty";
    engine::Log::CloseFile();
    engine::Log::SetQuiet(false);
}

TEST_F(PlayerPrefsTest, StoreInAFolderThatCannotBeMadeStaysInMemory) {
    TempFolder::Write(folder.File("plain-file"), "x");
    // A regular file stands where a parent folder would be needed, so creating "sub" fails for
    // every user, root included; permissions alone would not stop root.
    EXPECT_FALSE(PlayerPrefs::Open(folder.File("plain-file") + "/sub/prefs.db"));
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    PlayerPrefs::SetInt("DIFICULTAD", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("DIFICULTAD"), 3);
}

#ifndef _WIN32
// Runs check in a child that cannot write to the test's folder: as root (CI), the child
// becomes "nobody", for whom the root-owned folder is read-only; otherwise the folder is
// made read-only. The child's exit code is the number of failed checks.
constexpr int kCannotLook = 77;
// Returns the check's own count, or a code well above it: kCannotLook, 100 if the child could not
// change user, 200 if it did not exit normally. Checks must keep their counts below 77 to stay
// distinct.
int InAReadOnlyFolder(const std::filesystem::path& folder, const std::function<int()>& check) {
    const bool root = geteuid() == 0;
    if (!root) std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const pid_t child = fork();
    if (child == 0) {
        // The group has to change first: once the user ID is no longer root's, setgid() would be
        // refused.
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        // A temp folder "nobody" cannot even look into says nothing about read-only stores.
        if (access(folder.c_str(), R_OK | X_OK) != 0) _exit(kCannotLook);
        _exit(check());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Only after the child has ended may the folder become writable again; otherwise the check
    // could run against a writable one.
    if (!root) std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

TEST_F(PlayerPrefsTest, AStoreThatCannotBeWrittenIsShownAsSavedAndKeepsNewValuesInMemory) {
    for (const bool killedWriter : {false, true}) {
        SCOPED_TRACE(killedWriter ? "a killed writer left its journal" : "a cleanly closed store");
        // Each pass starts from an empty folder, so the second does not inherit the first one's
        // store. The store is closed at this point, by SetUp() or at the end of the previous pass.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        if (killedWriter) {
            const pid_t writer = fork();
            ASSERT_GE(writer, 0);
            if (writer == 0) {
                PlayerPrefs::Open(DbPath());
                PlayerPrefs::SetInt("DIFICULTAD", 3);
                PlayerPrefs::SetString("ScoreName_Dif30", "Ana");
                _exit(0);
            }
            waitpid(writer, nullptr, 0);
        } else {
            ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
            PlayerPrefs::SetInt("DIFICULTAD", 3);
            PlayerPrefs::SetString("ScoreName_Dif30", "Ana");
            PlayerPrefs::Close();
        }
        const std::string path = DbPath();
        // The check runs in a forked child, where a failed EXPECT_ would not reach this process's
        // test result. Failures are therefore counted, up to 6, and come back as the exit code.
        const int failures = InAReadOnlyFolder(folder.Path(), [&path] {
            int failed = 0;
            failed += PlayerPrefs::Open(path) ? 1 : 0;  // writes cannot reach the file
            failed += PlayerPrefs::IsReadOnly() ? 0 : 1;
            failed += PlayerPrefs::GetInt("DIFICULTAD") == 3 ? 0 : 1;
            failed += PlayerPrefs::GetString("ScoreName_Dif30") == "Ana" ? 0 : 1;
            // The new value is readable at once but lives only in memory: opening the file again
            // below must bring back the saved 3.
            PlayerPrefs::SetInt("DIFICULTAD", 1);
            failed += PlayerPrefs::GetInt("DIFICULTAD") == 1 ? 0 : 1;
            PlayerPrefs::Open(path, PlayerPrefs::OpenMode::ReadOnly);
            failed += PlayerPrefs::IsReadOnly() && PlayerPrefs::GetInt("DIFICULTAD") == 3 ? 0 : 1;
            return failed;
        });
        // GTEST_SKIP() returns from the test, so any remaining pass is left out as well.
        if (failures == kCannotLook) GTEST_SKIP() << "the temp folder is closed to other users";
        EXPECT_EQ(failures, 0);
        // Nothing was moved aside or lost.
        ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
        EXPECT_FALSE(PlayerPrefs::IsReadOnly());
        EXPECT_EQ(PlayerPrefs::GetInt("DIFICULTAD"), 3);
        EXPECT_EQ(PlayerPrefs::GetString("ScoreName_Dif30"), "Ana");
        PlayerPrefs::Close();
    }
}
#endif

TEST_F(PlayerPrefsTest, OpeningForReadingCreatesNothing) {
    const std::string missing = folder.File("no-such-folder/prefs.sqlite");
    EXPECT_FALSE(PlayerPrefs::Open(missing, PlayerPrefs::OpenMode::ReadOnly));
    EXPECT_FALSE(std::filesystem::exists(folder.File("no-such-folder")));
    // Here the folder exists and only the file is missing. SQLite's plain sqlite3_open() would
    // create it, so read-only mode has to open without the create flag.
    EXPECT_FALSE(PlayerPrefs::Open(DbPath(), PlayerPrefs::OpenMode::ReadOnly));
    EXPECT_FALSE(std::filesystem::exists(DbPath()));
}

TEST_F(PlayerPrefsTest, WritesInsideATransactionLandTogether) {
    ASSERT_TRUE(PlayerPrefs::Open(DbPath()));
    {
        // Transactions nest, and only the end of the outermost one commits. The inner one has
        // already ended when the second connection looks, yet that connection must still count 0
        // rows.
        PlayerPrefs::Transaction outer;
        PlayerPrefs::SetInt("a", 1);
        {
            PlayerPrefs::Transaction inner;
            PlayerPrefs::SetString("b", "two");
        }
        // Not yet on disk: another connection still sees nothing.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(DbPath().c_str(), &other, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        // Preparing this succeeds only if the table is already on disk, so the table must be
        // committed before the transaction starts; only the rows are held back.
        ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT count(*) FROM prefs", -1, &st, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(st, 0), 0);
        sqlite3_finalize(st);
        sqlite3_close(other);
        EXPECT_EQ(PlayerPrefs::GetString("b"), "two");  // but this process reads its own writes
    }
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "two");
}

}  // namespace
