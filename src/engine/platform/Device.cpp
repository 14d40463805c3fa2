// Sections: shared state and helpers -> language -> data folder and identifier -> links
// -> app lifetime, clipboard, screen -> files.
#include "engine/platform/Device.h"

#include <SDL.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Guards the strings below; the three flags are atomics and are used without it. It is not
// recursive, so code that already holds it calls DataFolderLocked() and never DataFolder().
std::mutex gMutex;
std::string gLanguageOverride;
// Empty means not settled yet: the first DataFolderLocked() fills it, and after that only
// SetDataFolder changes it.
std::string gDataFolder;
std::string gOrganisation, gApplication;  // what the default data folder is named after
std::string gIdentifier;  // cached for gDataFolder; cleared when the folder changes
std::string gLastOpenedURL;
std::string gClipboard;
std::atomic<bool> gHeadless{false};
std::atomic<bool> gQuit{false};
std::atomic<bool> gScreenKeptOn{false};

// These four compare against ASCII ranges, so the C locale has no say and bytes above 0x7F count
// as neither letter nor digit.
bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Unlike std::all_of, empty text gives false.
bool AllOf(std::string_view s, bool (*pred)(char)) {
    for (char c : s) {
        if (!pred(c)) return false;
    }
    return !s.empty();
}

// The shape MakeIdentifier produces; uppercase digits are refused. The file's text and the stored
// copy must both pass this before they are used as an id.
bool IsHexId(std::string_view s) {
    if (s.size() != 32) return false;
    for (char c : s) {
        if (!IsAsciiDigit(c) && !(c >= 'a' && c <= 'f')) return false;
    }
    return true;
}

// Changing this key would cut installs off from the copy of the id they already hold.
constexpr const char* kIdentifierKey = "DeviceId";

std::string Printable(std::string_view s) { return Log::Printable(s); }

// What SDL hands out for us to free.
struct SdlFree {
    void operator()(void* p) const { SDL_free(p); }
};
template <class T>
using SdlPtr = std::unique_ptr<T, SdlFree>;

// Needs gMutex held, as it reads the two names. SDL_GetPrefPath creates the folder itself and
// returns null on failure; then a folder under the system's temporary directory stands in and the
// log says why.
std::string DefaultDataFolder() {
    std::string why = "the program gave no name for it";
    if (!gApplication.empty()) {
        if (SdlPtr<char> pref{SDL_GetPrefPath(gOrganisation.c_str(), gApplication.c_str())}) {
            // SDL ends the path with a separator, which callers of DataFolder() are promised not
            // to see. The trimming stops at one character, so a bare "/" survives.
            std::string path = pref.get();
            while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
            return path;
        }
        why = SDL_GetError();
    }
    std::error_code ec;
    fs::path fallback = fs::temp_directory_path(ec) / (gApplication.empty() ? "unnamed-program" : gApplication);
    Log::Warning("Device: no per-user data folder (" + why + "); using " + fallback.string());
    fs::create_directories(fallback, ec);
    return fallback.string();
}

// The caller holds gMutex, and the reference is to the shared string, so it must be copied before
// the lock is released.
const std::string& DataFolderLocked() {
    if (gDataFolder.empty()) gDataFolder = DefaultDataFolder();
    return gDataFolder;
}

// Four random 32-bit words, each padded to 8 digits, give the 32 characters IsHexId demands: a
// word of 0x2A is written "0000002a". Without the padding a small word would make the id too
// short.
std::string MakeIdentifier() {
    std::random_device device;
    std::string id;
    char word[9];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(word, sizeof word, "%08x", static_cast<unsigned>(device()) & 0xFFFFFFFFu);
        id += word;
    }
    return id;
}

// Missing and Unreadable are kept apart because UniqueIdentifier may write a file in the first
// case but must not in the second. Read says only that bytes were obtained, not that they form an
// id.
enum class IdFile { Missing, Unreadable, Read };

// The first bytes of the id file. Unreadable (why says how) when something is there that
// cannot be read: a folder, a pipe, no permission, an I/O error.
IdFile ReadIdFile(const fs::path& path, std::string& text, std::string& why) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, because a file that does not exist may set ec as well and would then pass
    // for unreadable.
    if (status.type() == fs::file_type::not_found) return IdFile::Missing;
    if (ec) {
        why = ec.message();
        return IdFile::Unreadable;
    }
    // Must come before fopen: opening a pipe for reading can block until something writes to it.
    if (!fs::is_regular_file(status)) {
        why = "it is not a regular file";
        return IdFile::Unreadable;
    }
    FILE* file = std::fopen(path.string().c_str(), "rb");
    if (!file) {
        why = std::strerror(errno);
        return IdFile::Unreadable;
    }
    // An id and its newline take 33 bytes, so 256 is ample; a longer file is simply cut there. The
    // resize then shrinks the text to what was really read.
    text.assign(256, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    const bool failed = std::ferror(file) != 0;
    // Taken before fclose, which may change errno.
    if (failed) why = std::strerror(errno);
    std::fclose(file);
    return failed ? IdFile::Unreadable : IdFile::Read;
}

}  // namespace

// --- Language ---------------------------------------------------------------------------

std::string Device::NormalizeLanguageCode(std::string_view locale) {
    // Encoding and modifier are not part of the language: "de_DE.UTF-8", "sr_RS@latin".
    locale = locale.substr(0, locale.find_first_of(".@"));
    // The parts are views into the caller's text: "zh-Hans-CN" becomes "zh", "Hans", "CN".
    std::vector<std::string_view> parts;
    while (!locale.empty()) {
        const auto sep = locale.find_first_of("-_");
        parts.push_back(locale.substr(0, sep));
        if (sep == std::string_view::npos) break;
        locale.remove_prefix(sep + 1);
    }
    // The language must be two or three letters. "C" is too short and "POSIX" too long, and empty
    // text leaves no parts at all.
    if (parts.empty() || parts[0].size() < 2 || parts[0].size() > 3 || !AllOf(parts[0], IsAsciiAlpha)) {
        return {};
    }
    std::string code;
    for (char c : parts[0]) code += Lower(c);
    // A script subtag ("Hans") may sit between language and region; the region is the
    // first two-letter or three-digit part after the language.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string_view p = parts[i];
        // "Hans" has four letters and is passed over, then "CN" fits and gives "zh_CN". The
        // three-digit form lets "es-419" become "es_419".
        if ((p.size() == 2 && AllOf(p, IsAsciiAlpha)) || (p.size() == 3 && AllOf(p, IsAsciiDigit))) {
            code += '_';
            for (char c : p) code += Upper(c);
            break;
        }
    }
    return code;
}

std::string Device::LanguageName(std::string_view isoCode) {
    struct Name {
        const char* code;
        const char* name;
    };
    // The languages a phone reports and the game may be asked about, by ISO 639 code;
    // "iw" and "in" are the old codes some systems still send for Hebrew and Indonesian.
    static constexpr Name kNames[] = {
        {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},        {"be", "Belarusian"},
        {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"zh", "Chinese"},       {"cs", "Czech"},
        {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},       {"et", "Estonian"},
        {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},        {"de", "German"},
        {"el", "Greek"},      {"he", "Hebrew"},     {"iw", "Hebrew"},        {"hi", "Hindi"},
        {"hu", "Hungarian"},  {"is", "Icelandic"},  {"id", "Indonesian"},    {"in", "Indonesian"},
        {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},        {"lv", "Latvian"},
        {"lt", "Lithuanian"}, {"no", "Norwegian"},  {"nb", "Norwegian"},     {"nn", "Norwegian"},
        {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},      {"ru", "Russian"},
        {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"},
        {"sk", "Slovak"},     {"sl", "Slovenian"},  {"es", "Spanish"},       {"sv", "Swedish"},
        {"th", "Thai"},       {"tr", "Turkish"},    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},
    };
    // Normalising first lets "pt-br" or "de_DE.UTF-8" be asked for directly. The result needs a
    // named variable, since the view on the next line points into it.
    const std::string code = NormalizeLanguageCode(isoCode);
    // Without a region find gives npos and the whole code is kept. Text that is no locale leaves
    // an empty view, which matches no entry and ends as "Unknown".
    const std::string_view language = std::string_view(code).substr(0, code.find('_'));
    for (const Name& n : kNames) {
        if (language == n.code) return n.name;
    }
    return "Unknown";
}

void Device::SetLanguageOverride(std::string_view code) {
    // Stays empty for an empty code, and storing that is what clears the override. A malformed
    // code returns before the lock, so the earlier override stays in force.
    std::string normalized;
    if (!code.empty()) {
        normalized = NormalizeLanguageCode(code);
        if (normalized.empty()) {
            Log::Warning("Device: ignoring language override '" + Printable(code) +
                         "' (not a language code such as de, pt_BR or zh_CN)");
            return;
        }
    }
    std::lock_guard lock(gMutex);
    gLanguageOverride = normalized;
}

std::string Device::SystemLanguage() {
    {
        // The lock covers only this look at the override; SDL and the environment are asked
        // without it.
        std::lock_guard lock(gMutex);
        if (!gLanguageOverride.empty()) return gLanguageOverride;
    }
    if (SdlPtr<SDL_Locale> locales{SDL_GetPreferredLocales()}) {
        std::string found;
        // SDL ends the array with an entry whose language is null. The player's order of
        // preference is kept: the first entry that normalises to something wins, and country may
        // be null.
        for (const SDL_Locale* l = locales.get(); l->language && found.empty(); ++l) {
            std::string text = l->language;
            if (l->country) text += std::string("_") + l->country;
            found = NormalizeLanguageCode(text);
        }
        if (!found.empty()) return found;
    }
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable)) {
            // A value such as "C.UTF-8" normalises to nothing, so the search moves on to the next
            // variable instead of stopping.
            std::string found = NormalizeLanguageCode(value);
            if (!found.empty()) return found;
        }
    }
    return "en";
}

std::string Device::SystemLanguageName() { return LanguageName(SystemLanguage()); }

// --- Data folder and identifier ---------------------------------------------------------

void Device::SetAppIdentity(std::string organisation, std::string application) {
    // Only stores the names. A data folder already settled is not worked out again, hence the need
    // to call this first.
    std::lock_guard lock(gMutex);
    gOrganisation = std::move(organisation);
    gApplication = std::move(application);
}

std::string Device::DataFolder() {
    std::lock_guard lock(gMutex);
    return DataFolderLocked();
}

bool Device::SetDataFolder(const std::string& path) {
    std::string folder = path;
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    if (folder.empty()) {
        Log::Warning("Device: an empty data folder path was given; keeping the current one");
        return false;
    }
    // Two codes, so that the directory check cannot overwrite the reason create_directories gave,
    // which the warning prints. The check alone decides success, so a folder that already exists
    // is fine.
    std::error_code ec, probe;
    fs::create_directories(folder, ec);
    const bool ok = fs::is_directory(folder, probe);
    if (!ok) {
        Log::Warning("Device: cannot create the data folder " + folder + " (" + ec.message() +
                     "); files written there will fail");
    }
    std::lock_guard lock(gMutex);
    // The folder is adopted even when it could not be made. The cached id belongs to the old
    // folder and must go, or UniqueIdentifier would never look at the new folder's file.
    gDataFolder = folder;
    gIdentifier.clear();
    return ok;
}

bool Device::ForgetIdentifier() {
    std::lock_guard lock(gMutex);
    // All three copies have to go: the cached one would be returned as it is, and either stored
    // one would restore the other.
    gIdentifier.clear();
    PlayerPrefs::DeleteKey(kIdentifierKey);
    std::error_code ec;
    const fs::path file = fs::path(DataFolderLocked()) / "device-id";
    fs::remove(file, ec);
    // Removing a file that is not there is no error, so forgetting twice still returns true.
    if (ec) {
        Log::Warning("Device: cannot remove " + file.string() + ": " + ec.message());
        return false;
    }
    return true;
}

std::string Device::UniqueIdentifier() {
    // Held to the end, so two threads asking at once cannot each make an id. Whatever the first
    // call settles on is cached and returned until the folder changes or the id is forgotten.
    std::lock_guard lock(gMutex);
    if (!gIdentifier.empty()) return gIdentifier;

    // The id is kept twice, in its file and in the preference store, and each heals the
    // other: a new id would make the same player a second row in every online table.
    const fs::path file = fs::path(DataFolderLocked()) / "device-id";
    std::string text, why;
    const IdFile state = ReadIdFile(file, text, why);
    // Drops the newline written after the id, and line ends or spaces an editor may have added,
    // before the shape is checked.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    const std::string kept = PlayerPrefs::GetString(kIdentifierKey);
    if (state == IdFile::Read && IsHexId(text)) {
        gIdentifier = text;
        // The file wins when the two copies differ; the store is written only when it needs
        // correcting.
        if (kept != text) PlayerPrefs::SetString(kIdentifierKey, text);
        return gIdentifier;
    }
    if (state == IdFile::Unreadable) {
        // The file may well hold the id the online documents are filed under (a wrong
        // owner, a disk error that passes): it is never replaced, and an id made now is
        // not kept, so that the next start reads the file again.
        if (IsHexId(kept)) {
            gIdentifier = kept;
            Log::Warning("Device: " + file.string() + " cannot be read (" + why +
                         "); using the copy of the device id in the preference store and leaving the file as it is");
        } else {
            gIdentifier = MakeIdentifier();
            Log::Warning("Device: " + file.string() + " cannot be read (" + why +
                         ") and the preference store has no copy; the file is left as it is, and this run uses an "
                         "identity of its own that is not kept");
        }
        // Returning here skips the write at the end, which is what keeps the unreadable file
        // untouched.
        return gIdentifier;
    }
    std::error_code ec;
    if (IsHexId(kept)) {
        gIdentifier = kept;
        Log::Warning("Device: " + file.string() + (state == IdFile::Read ? " is malformed" : " is missing") +
                     "; restoring the device id from the preference store");
    } else {
        gIdentifier = MakeIdentifier();
        if (state == IdFile::Read) {
            // Not an id, but not ours to destroy either.
            const std::string aside = CorruptFileName(file.string());
            // When the rename fails, the malformed file is still in place and the write below
            // replaces it; the log line tells the two outcomes apart.
            fs::rename(file, aside, ec);
            Log::Warning("Device: " + file.string() + " is malformed and the preference store has no copy; " +
                         (ec ? std::string("it is replaced") : "moved it aside to " + aside) + " and made a new id");
        } else {
            Log::Warning("Device: no device id in " + file.string() + " or in the preference store; made a new one");
        }
        // Needed only for a new id: in the branch above, the store is where the id came from.
        PlayerPrefs::SetString(kIdentifierKey, gIdentifier);
    }
    const std::string content = gIdentifier + "\n";
    // WriteFileAtomic does not take gMutex, so it can be called with the lock held. If it fails,
    // the next start finds the file missing or malformed and restores the id from the store.
    if (!WriteFileAtomic(file.string(), content.data(), content.size())) {
        Log::Warning("Device: the device id file could not be written; the id is kept in the preference store");
    }
    return gIdentifier;
}

// --- Links ------------------------------------------------------------------------------

bool Device::IsOpenableURL(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme;
    for (char c : url.substr(0, colon)) scheme += Lower(c);
    if (scheme != "http" && scheme != "https") return false;
    const std::string_view rest = url.substr(colon + 1);
    if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/') return false;
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and be caught by the test for
        // control characters and spaces.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

bool Device::OpenURL(std::string_view url) {
    if (!IsOpenableURL(url)) {
        // A market:// link is a phone's: nothing here would open it, though the system's
        // opener may take it without a word.
        Log::Error("Device: could not open '" + Printable(url) + "': only http and https links are opened");
        return false;
    }
    // SDL needs a null-terminated string, which a string_view does not promise.
    const std::string link(url);
    if (!gHeadless && SDL_OpenURL(link.c_str()) != 0) {
        Log::Error("Device: could not open " + link + ": " + SDL_GetError());
        return false;
    }
    {
        std::lock_guard lock(gMutex);
        // Reached only after success or in a headless run, so a refused or failed link leaves the
        // earlier one in place.
        gLastOpenedURL = link;
    }
    Log::Info(gHeadless ? "Opened URL (a headless run launches no browser): " + link : "Opened URL: " + link);
    return true;
}

std::string Device::LastOpenedURL() {
    std::lock_guard lock(gMutex);
    return gLastOpenedURL;
}

void Device::SetHeadless(bool headless) { gHeadless = headless; }
bool Device::IsHeadless() { return gHeadless; }

// --- App lifetime, clipboard, screen ----------------------------------------------------

void Device::Quit() { gQuit = true; }
bool Device::QuitRequested() { return gQuit; }
// The request stays raised until this call lowers it.
void Device::ClearQuitRequest() { gQuit = false; }

void Device::SetClipboardText(std::string_view text) {
    std::string copy(text);
    // Without SDL's video subsystem there is no system clipboard to reach. The text is kept in
    // gClipboard either way, even when the system refuses it.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(copy.c_str()) != 0) {
        Log::Warning(std::string("Device: the system clipboard refused the text (") + SDL_GetError() + ")");
    }
    std::lock_guard lock(gMutex);
    gClipboard = std::move(copy);
}

std::string Device::ClipboardText() {
    // The system's clipboard comes first, as another program may have changed it; our own copy
    // answers when there is no video or no text there.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        if (SdlPtr<char> text{SDL_GetClipboardText()}) return text.get();
    }
    std::lock_guard lock(gMutex);
    return gClipboard;
}

void Device::KeepScreenOn() {
    SDL_DisableScreenSaver();
    gScreenKeptOn = true;
}

bool Device::ScreenKeptOn() { return gScreenKeptOn; }

// --- Files ------------------------------------------------------------------------------

bool Device::WriteFileAtomic(const std::string& path, const void* data, std::size_t size) {
    // Only a regular file is replaced: a device, a pipe, a folder or a link found at the
    // path is someone else's and stays as it is.
    std::error_code statEc;
    // symlink_status looks at a link itself rather than its target, so a link fails the
    // regular-file test and is not replaced.
    const fs::file_status target = fs::symlink_status(path, statEc);
    if (fs::exists(target) && !fs::is_regular_file(target)) {
        Log::Warning("Device: refusing to write " + Printable(path) + ": something that is not a regular file is there");
        return false;
    }
    // Beside the target, hence normally on the same file system, which the rename at the end
    // depends on.
    const std::string tmp = path + ".tmp";
    const fs::file_status left = fs::symlink_status(tmp, statEc);
    if (fs::exists(left)) {
        // A temporary left by a crash is ours to remove; anything else is not.
        if (!fs::is_regular_file(left) && !fs::is_symlink(left)) {
            Log::Warning("Device: refusing to write " + Printable(path) + ": " + Printable(tmp) +
                         " is in the way and is not a regular file");
            return false;
        }
        // For a link this deletes the link, not what it points to.
        fs::remove(tmp, statEc);
    }
    // "x": the temporary is made new, never opened through whatever appeared there since.
    FILE* file = std::fopen(tmp.c_str(), "wbx");
    if (!file) {
        Log::Warning("Device: cannot write " + path + " (" + std::strerror(errno) + ")");
        return false;
    }
    int error = 0;
    // Keeps the first failure only, since later steps may set errno again; EIO stands in when
    // errno says nothing. It hands the result back so that calls can be chained.
    auto step = [&error](bool done) {
        if (!done && error == 0) error = errno ? errno : EIO;
        return done;
    };
    // With size 0 fwrite is skipped, so data may be null and the result is an empty file.
    bool ok = step(size == 0 || std::fwrite(data, 1, size, file) == size);
    ok = step(std::fflush(file) == 0) && ok;
#ifdef _WIN32
    ok = ok && step(_commit(_fileno(file)) == 0);
#else
    // fflush only hands the bytes to the system. They must reach the disk before the rename, or a
    // crash could leave the new name on incomplete contents.
    ok = ok && step(fsync(fileno(file)) == 0);
#endif
    // The close stands on the left of && so that it runs even after a failure, and it comes before
    // the rename because Windows does not normally move an open file.
    ok = step(std::fclose(file) == 0) && ok;
    std::error_code ec;
    if (!ok) {
        fs::remove(tmp, ec);
        Log::Warning("Device: writing " + path + " failed (" + std::strerror(error) + ")");
        return false;
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        // Copied first, because the remove below reuses ec.
        const std::string reason = ec.message();
        fs::remove(tmp, ec);
        Log::Warning("Device: cannot move " + tmp + " over " + path + " (" + reason + ")");
        return false;
    }
    return true;
}

}  // namespace engine
