/*
 * Checks the parts of Device that touch the system: the data folder, the device id, the language,
 * links, quitting, the clipboard and whole-file writes. Device keeps its state in statics, so the
 * fixture gives each test its own folder and puts the settings back afterwards. The id lives in
 * two places, the file "device-id" and the PlayerPrefs key "DeviceId", and is cached after it is
 * first asked for. The id tests therefore change the copies first, call SetDataFolder to drop the
 * cache as a new start would, and only then ask for the id.
 */
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/TempFolder.h"

using engine::Device;
using enginetest::TempFolder;

namespace {

// regex_match has to cover the whole string, so 31 or 33 digits, capitals or a line end at the
// back all fail.
bool IsLowerHexId(const std::string& s) { return std::regex_match(s, std::regex("[0-9a-f]{32}")); }

// The id file may end in a line break that the id itself does not have, so it is cut off before
// the two are compared.
std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

class DeviceTest : public ::testing::Test {
protected:
    // The old folder has to be read before it is replaced. The store is emptied because an id left
    // there by another test would be taken up as this test's own.
    void SetUp() override {
        previousFolder = Device::DataFolder();
        Device::SetDataFolder(folder.Path().string());
        engine::PlayerPrefs::DeleteAll();
    }
    // Runs while the temporary folder member still exists, so Device is pointed back at its former
    // folder before that member is destroyed.
    void TearDown() override {
        Device::SetDataFolder(previousFolder);
        Device::SetLanguageOverride("");
        Device::SetHeadless(false);
        Device::ClearQuitRequest();
        engine::PlayerPrefs::DeleteAll();
    }

    TempFolder folder;
    std::string previousFolder;
};

TEST_F(DeviceTest, DataFolderIsCreatedAndKeptWithoutTrailingSeparator) {
    // None of the three levels exists yet, so the call has to make the parents too.
    const std::string nested = folder.File("a/b/c");
    EXPECT_TRUE(Device::SetDataFolder(nested + "/"));
    EXPECT_EQ(Device::DataFolder(), nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));

    // A regular file cannot hold a folder, so making "inside" fails and the call has to report it.
    TempFolder::Write(folder.File("file"), "x");
    EXPECT_FALSE(Device::SetDataFolder(folder.File("file") + "/inside"));
}

TEST_F(DeviceTest, UniqueIdentifierIsMadeOnceAndKeptInTheDataFolder) {
    const std::string id = Device::UniqueIdentifier();
    EXPECT_TRUE(IsLowerHexId(id)) << id;
    EXPECT_EQ(Device::UniqueIdentifier(), id);
    EXPECT_EQ(Trimmed(TempFolder::Read(folder.File("device-id"))), id);

    // Setting the folder again drops the cached id: this is a fresh read of the file.
    Device::SetDataFolder(folder.Path().string());
    EXPECT_EQ(Device::UniqueIdentifier(), id);

    // Another profile: another folder with its own store.
    const std::string otherFolder = folder.File("other");
    // An id missing from the folder is restored from the store, so without this the new folder
    // would get the first id again.
    engine::PlayerPrefs::DeleteAll();
    Device::SetDataFolder(otherFolder);
    const std::string otherId = Device::UniqueIdentifier();
    EXPECT_TRUE(IsLowerHexId(otherId));
    EXPECT_NE(otherId, id);
}

TEST_F(DeviceTest, MalformedIdFileIsReplaced) {
    // Each text misses the form of 32 lowercase hex digits in its own way. The last is 32 bytes
    // long but has NUL bytes after its digits, so a check of the length alone would accept it. Its
    // length is given explicitly because the string would otherwise end at the first NUL.
    const std::vector<std::string> bad = {
        "",
        "abc",
        "0123456789abcdef0123456789abcde",    // 31 digits
        "0123456789abcdef0123456789abcdef0",  // 33 digits
        "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz",
        std::string("0123456789abcdef\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 32),
    };
    for (const auto& content : bad) {
        SCOPED_TRACE("file content: [" + content + "]");
        // The previous round left a good id in the store, which would be restored instead of a new
        // one being made.
        engine::PlayerPrefs::DeleteAll();
        TempFolder::Write(folder.File("device-id"), content);
        Device::SetDataFolder(folder.Path().string());
        const std::string id = Device::UniqueIdentifier();
        EXPECT_TRUE(IsLowerHexId(id)) << id;
        EXPECT_EQ(Trimmed(TempFolder::Read(folder.File("device-id"))), id);
    }

    // A valid file written by an earlier run is read, not replaced.
    TempFolder::Write(folder.File("device-id"), "00112233445566778899aabbccddeeff\n");
    // The store still holds the id made in the last round, so this also shows that a valid file
    // wins over the store.
    Device::SetDataFolder(folder.Path().string());
    EXPECT_EQ(Device::UniqueIdentifier(), "00112233445566778899aabbccddeeff");
}

TEST_F(DeviceTest, ADamagedIdIsRestoredFromItsOtherCopyNotMadeAnew) {
    const std::string id = Device::UniqueIdentifier();
    // Asking for the id has written both copies; each damage below spoils one and leaves the other
    // to restore it from.
    ASSERT_EQ(engine::PlayerPrefs::GetString("DeviceId"), id);
    struct Damage {
        const char* name;
        std::function<void()> apply;
    };
    const std::string file = folder.File("device-id");
    const std::vector<Damage> damages = {
        {"garbage", [&] { TempFolder::Write(file, "\x01\x02garbage"); }},
        {"empty", [&] { TempFolder::Write(file, ""); }},
        {"removed", [&] { std::filesystem::remove(file); }},
        {"a folder", [&] { std::filesystem::remove(file); std::filesystem::create_directory(file); }},
        {"the store's copy lost", [&] { engine::PlayerPrefs::DeleteKey("DeviceId"); }},
        {"the store's copy garbage", [&] { engine::PlayerPrefs::SetString("DeviceId", "zz"); }},
    };
    // The rounds build on each other: the checks at the end of one show that both copies are whole
    // again before the next one spoils its own.
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        damage.apply();
        Device::SetDataFolder(folder.Path().string());  // a new start
        EXPECT_EQ(Device::UniqueIdentifier(), id);
        EXPECT_EQ(engine::PlayerPrefs::GetString("DeviceId"), id);
        std::error_code ec;
        // A folder in the file's place is not replaced, so here the id came from the store alone.
        // The test clears the folder away itself, which remove can do because it is empty.
        if (std::filesystem::is_directory(file, ec)) {
            std::filesystem::remove(file);
            TempFolder::Write(file, id + "\n");  // the next damage starts from both copies
        } else {
            EXPECT_EQ(Trimmed(TempFolder::Read(file)), id);
        }
    }
}

// An id file that is there but cannot be read may hold the id this player's online
// documents are filed under: it is never overwritten, and an id made for the run is not
// kept anywhere, so the next start tries the file again.
TEST_F(DeviceTest, AnUnreadableIdFileIsNeverOverwritten) {
    const std::string original = "00112233445566778899aabbccddeeff";
    const std::string file = folder.File("device-id");
    const std::string log = folder.File("log.txt");
    // Quiet is on while the log goes to a file, which the test reads back to find the warning.
    engine::Log::SetQuiet(true);
    engine::Log::OpenFile(log);
    struct Case {
        const char* name;
        std::function<bool()> makeUnreadable;  // false: not possible here
        std::function<void()> undo;
    };
    // The file inside the folder shows whether the folder was emptied or replaced. In the second
    // case the file holds a valid id that merely cannot be read.
    const std::vector<Case> cases = {
        {"a folder in its place",
         [&] {
             std::filesystem::create_directory(file);
             TempFolder::Write(file + "/inside", "keep me");
             return true;
         },
         [&] { std::filesystem::remove_all(file); }},
#ifndef _WIN32
        {"no permission to read it",
         [&] {
             TempFolder::Write(file, original + "\n");
             ::chmod(file.c_str(), 0);
             return ::geteuid() != 0;  // root reads it anyway
         },
         [&] { ::chmod(file.c_str(), 0600); }},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all copes with a file, a folder with contents or nothing at all, so it clears
        // whatever the last case left.
        std::filesystem::remove_all(file);
        engine::PlayerPrefs::DeleteAll();  // no second copy to fall back on
        // Root can read a file of mode 0, so the original id would be found and the checks below
        // would not apply. The case is undone and skipped.
        if (!c.makeUnreadable()) {
            c.undo();
            continue;
        }
        // Taken after the damage and before the new start, so a write by Device would show as a
        // later time. For a folder, the time changes when an entry is added or removed in it.
        const auto before = std::filesystem::last_write_time(file);
        Device::SetDataFolder(folder.Path().string());
        const std::string id = Device::UniqueIdentifier();
        EXPECT_TRUE(IsLowerHexId(id)) << id;
        EXPECT_EQ(Device::UniqueIdentifier(), id) << "one identity for the whole run";
        EXPECT_NE(id, original);
        EXPECT_EQ(std::filesystem::last_write_time(file), before) << "the file was written";
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("DeviceId")) << "the run's identity is not kept";
        // The log is still open here, so the message must already have reached the file and not
        // wait in a buffer for CloseFile.
        EXPECT_NE(TempFolder::Read(log).find("this run uses an identity of its own"), std::string::npos)
            << TempFolder::Read(log);

        if (std::filesystem::is_directory(file)) {
            EXPECT_EQ(TempFolder::Read(file + "/inside"), "keep me");
        }

        // Readable again at a later start: its id is the device's id once more.
        c.undo();
        // Clears what undo left, as the permission case still has its file, so that both cases go
        // on from a freshly written one.
        std::filesystem::remove_all(file);
        TempFolder::Write(file, original + "\n");
        Device::SetDataFolder(folder.Path().string());
        EXPECT_EQ(Device::UniqueIdentifier(), original);
    }
    engine::Log::CloseFile();
    engine::Log::SetQuiet(false);
}

TEST_F(DeviceTest, AMalformedIdFileWithoutASecondCopyIsMovedAsideNotLost) {
    // SetUp emptied the store, so there is nothing to restore from and a new id has to be made.
    TempFolder::Write(folder.File("device-id"), "not an id, but someone's\n");
    Device::SetDataFolder(folder.Path().string());
    const std::string id = Device::UniqueIdentifier();
    EXPECT_TRUE(IsLowerHexId(id)) << id;
    EXPECT_EQ(Trimmed(TempFolder::Read(folder.File("device-id"))), id);
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        // A search from the back that may only start at position 0 matches nothing but a prefix,
        // so this skips names that do not begin that way. The rest of the name is left open.
        if (entry.path().filename().string().rfind("device-id.corrupt-", 0) != 0) continue;
        ++aside;
        EXPECT_EQ(TempFolder::Read(entry.path().string()), "not an id, but someone's\n");
    }
    EXPECT_EQ(aside, 1);
}

TEST_F(DeviceTest, LanguageOverrideWinsAndIsNormalized) {
    Device::SetLanguageOverride("de");
    EXPECT_EQ(Device::SystemLanguage(), "de");
    EXPECT_EQ(Device::SystemLanguageName(), "German");

    // The language is put in lower case, the region in capitals and the hyphen becomes an
    // underscore. The name depends on the language part alone, so the region does not change it.
    Device::SetLanguageOverride("pt-br");
    EXPECT_EQ(Device::SystemLanguage(), "pt_BR");
    EXPECT_EQ(Device::SystemLanguageName(), "Portuguese");

    Device::SetLanguageOverride("not a language!");  // ignored: the previous override stays
    EXPECT_EQ(Device::SystemLanguage(), "pt_BR");

    Device::SetLanguageOverride("zh_CN");
    EXPECT_EQ(Device::SystemLanguageName(), "Chinese");
}

#ifndef _WIN32
// Restores the environment variables it touches.
class ScopedEnv {
public:
    // A null value means the variable is to be unset. The old value is copied into a string first,
    // because the pointer from getenv may no longer hold after setenv. An empty optional marks a
    // variable that was not set, which is different from one set to an empty text.
    explicit ScopedEnv(std::vector<std::pair<const char*, const char*>> values) {
        for (auto [name, value] : values) {
            const char* old = std::getenv(name);
            saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            if (value) {
                setenv(name, value, 1);
            } else {
                unsetenv(name);
            }
        }
    }
    // Variables that did not exist before are removed again, not left behind as empty ones.
    ~ScopedEnv() {
        for (const auto& [name, value] : saved) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(DeviceTest, WithoutOverrideTheLanguageComesFromTheEnvironment) {
    Device::SetLanguageOverride("");
    struct Case {
        const char* lang;
        const char* lcAll;
        const char* expected;
    };
    // LC_ALL wins over LANG, as the case with "C" and "tr_TR.UTF-8" shows. "C", "POSIX" or nothing
    // set names no language, and the answer is then "en".
    const Case cases[] = {
        {"it_IT.UTF-8", nullptr, "it_IT"},
        {"ja_JP", nullptr, "ja_JP"},
        {"C", nullptr, "en"},
        {"C", "tr_TR.UTF-8", "tr_TR"},
        {"POSIX", nullptr, "en"},
        {nullptr, nullptr, "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("LANG=") + (c.lang ? c.lang : "(unset)") +
                     " LC_ALL=" + (c.lcAll ? c.lcAll : "(unset)"));
        // LANGUAGE and LC_MESSAGES are unset so that the settings of the machine running the test
        // cannot decide the result. The old values return at the end of each round.
        ScopedEnv env({{"LANGUAGE", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", c.lang}, {"LC_ALL", c.lcAll}});
        EXPECT_EQ(Device::SystemLanguage(), c.expected);
    }
}
#endif

TEST(DeviceLanguageTest, LocaleTextsNormalizeToIsoCodes) {
    // The encoding after the dot, the modifier after the @ and a script part are dropped:
    // "zh-Hans-CN" gives "zh_CN" and "zh_Hant" just "zh". A region may also be digits, as in
    // "es_419". An empty result means that the text names no language, which includes a single
    // letter, plain digits and a text with a space.
    const std::pair<const char*, const char*> cases[] = {
        {"de", "de"},           {"de_DE.UTF-8", "de_DE"}, {"pt-br", "pt_BR"},   {"EN_us", "en_US"},
        {"zh-Hans-CN", "zh_CN"}, {"zh_Hant", "zh"},       {"es-419", "es_419"}, {"sr_RS@latin", "sr_RS"},
        {"sr@latin", "sr"},     {"fil", "fil"},          {"C", ""},            {"C.UTF-8", ""},
        {"POSIX", ""},          {"", ""},                {"d", ""},            {"1234", ""},
        {"en US", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Device::NormalizeLanguageCode(text), expected) << "[" << text << "]";
    }
}

TEST(DeviceLanguageTest, IsoCodesHaveEnglishNames) {
    // The region is ignored, so "de_AT" is German like "de". "in" is an older code for Indonesian
    // and gives the same name as "id". A code that is not known, or an empty one, gives "Unknown".
    const std::pair<const char*, const char*> cases[] = {
        {"de", "German"},      {"de_AT", "German"},   {"es", "Spanish"},     {"pt_BR", "Portuguese"},
        {"ca", "Catalan"},     {"hi", "Hindi"},       {"tr", "Turkish"},     {"ru", "Russian"},
        {"ar_EG", "Arabic"},   {"id", "Indonesian"},  {"in", "Indonesian"},  {"ja", "Japanese"},
        {"zh_CN", "Chinese"},  {"zh_TW", "Chinese"},  {"fr", "French"},      {"it", "Italian"},
        {"en", "English"},     {"hu", "Hungarian"},   {"xx", "Unknown"},     {"", "Unknown"},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(Device::LanguageName(code), name) << code;
}

TEST_F(DeviceTest, OnlyWebLinksAreOpened) {
    Device::SetHeadless(true);
    const char* accepted[] = {
        "https://play.google.com/store/apps/details?id=com.quorvel.cogniflux",
        "http://example.com",
        "HTTPS://EXAMPLE.COM/path",
    };
    // The scheme is accepted in capitals too, and the link is remembered exactly as it was given.
    for (const char* url : accepted) {
        EXPECT_TRUE(Device::OpenURL(url)) << url;
        EXPECT_EQ(Device::LastOpenedURL(), url);
    }

    const std::string last = Device::LastOpenedURL();
    // Besides other schemes, this covers links with one slash or no host, and those with a space
    // or line break, even in front of an otherwise good link.
    const char* refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "JavaScript://%0Aalert(1)",
        "data:text/html,<script>alert(1)</script>",
        "ftp://example.com/file",
        "",
        "example.com",
        "http:/example.com",
        "https://",
        "https:///etc/passwd",
        "market:details?id=x",
        // A phone's store links: nothing here opens them, so none is reported as opened.
        "market://details?id=com.quorvel.cogniflux",
        "market://search?q=pub:Quorvel",
        "https://example.com/a b",
        "https://example.com/\n--option",
        " https://example.com",
    };
    // Both calls have to agree, so that a caller who asks IsOpenableURL first gets the answer
    // OpenURL would give.
    for (const char* url : refused) {
        EXPECT_FALSE(Device::OpenURL(url)) << "[" << url << "]";
        EXPECT_FALSE(Device::IsOpenableURL(url)) << "[" << url << "]";
    }
    // Still the last accepted link: a refused one must not be recorded.
    EXPECT_EQ(Device::LastOpenedURL(), last);
}

TEST_F(DeviceTest, QuitSetsTheFlagTheMainLoopReads) {
    EXPECT_FALSE(Device::QuitRequested());
    // Quit returns and only raises the flag, which stays up until ClearQuitRequest; ending the
    // program is left to the loop that reads it.
    Device::Quit();
    EXPECT_TRUE(Device::QuitRequested());
    Device::ClearQuitRequest();
    EXPECT_FALSE(Device::QuitRequested());
}

TEST_F(DeviceTest, ClipboardKeepsTextWithoutVideo) {
    // The fixture starts no SDL video, so the text has to come back without a window system's
    // clipboard.
    Device::SetClipboardText("Cogniflux 12.50");
    EXPECT_EQ(Device::ClipboardText(), "Cogniflux 12.50");
}

TEST_F(DeviceTest, AtomicWriteReplacesWholeFilesAndLeavesNoTemporary) {
    const std::string path = folder.File("ScreenShot.png");
    ASSERT_TRUE(Device::WriteFileAtomic(path, "first version", 13));
    // The second text is shorter on purpose: written over the first in place, it would leave
    // "secondversion".
    ASSERT_TRUE(Device::WriteFileAtomic(path, "second", 6));
    EXPECT_EQ(TempFolder::Read(path), "second");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    // The missing parent folder is not made for the caller; the write fails and leaves nothing
    // behind.
    const std::string unreachable = folder.File("missing-folder/ScreenShot.png");
    EXPECT_FALSE(Device::WriteFileAtomic(unreachable, "x", 1));
    EXPECT_FALSE(std::filesystem::exists(unreachable));
}

#ifndef _WIN32
TEST_F(DeviceTest, AtomicWriteReplacesOnlyRegularFiles) {
    namespace fs = std::filesystem;
    const std::string outside = folder.File("outside.txt");
    TempFolder::Write(outside, "keep me");
    const std::string fifo = folder.File("pipe.png");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = folder.File("link.png");
    fs::create_symlink(outside, link);
    const std::string dir = folder.File("dir.png");
    fs::create_directory(dir);
    // Each target has to be refused before it is opened or replaced. Opening a pipe for writing
    // can wait for a reader, and none exists here, so the test could hang.
    for (const std::string& target : {fifo, link, dir}) {
        SCOPED_TRACE(target);
        EXPECT_FALSE(Device::WriteFileAtomic(target, "png", 3));
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_directory(dir));
    // Writing through the link would have changed this file, even with the link itself still in
    // place.
    EXPECT_EQ(TempFolder::Read(outside), "keep me");

    // A link left where the temporary goes is removed, not written through.
    const std::string shot = folder.File("shot.png");
    fs::create_symlink(outside, shot + ".tmp");
    EXPECT_TRUE(Device::WriteFileAtomic(shot, "png", 3));
    EXPECT_EQ(TempFolder::Read(shot), "png");
    EXPECT_EQ(TempFolder::Read(outside), "keep me");
}
#endif

}  // namespace
