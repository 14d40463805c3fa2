/*
 * Opens fonts through SDL_ttf and keeps them for reuse. Each thread has its own library of open
 * fonts, while the file paths, the record of files that failed and the CJK index are shared behind
 * one lock. Get is the centre: it makes sure SDL_ttf runs, takes over changed paths, looks for the
 * font and opens it if missing, turning to the regular file or the fallback face when a file
 * fails. SetFontFile publishes a new version number, by which the other threads notice the change
 * at their next Get.
 */
#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr const char* kNoto = "/usr/share/fonts/truetype/noto/";
constexpr const char* kNotoCjk = "/usr/share/fonts/opentype/noto/";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";

// The rows are picked by the number of the FontFace, so they must keep its order; the column is 0
// for regular, 1 for bold.
std::string DefaultFile(int face, int weight) {
    const std::string noto = kNoto;
    const std::string cjk = kNotoCjk;
    const std::string dejavu = kDejaVu;
    const std::string defaults[FontLibrary::kFaceCount][2] = {
        {noto + "NotoSans-Regular.ttf", noto + "NotoSans-Bold.ttf"},
        {noto + "NotoSansArabic-Regular.ttf", noto + "NotoSansArabic-Bold.ttf"},
        {noto + "NotoSansDevanagari-Regular.ttf", noto + "NotoSansDevanagari-Bold.ttf"},
        {cjk + "NotoSansCJK-Regular.ttc", cjk + "NotoSansCJK-Bold.ttc"},
        {noto + "NotoColorEmoji.ttf", noto + "NotoColorEmoji.ttf"},
        {dejavu + "DejaVuSans.ttf", dejavu + "DejaVuSans-Bold.ttf"},
    };
    return defaults[face][weight];
}

// What every thread's library shares. Never destroyed: a worker's library may close its
// fonts while the process exits.
struct SharedFonts {
    std::mutex lock;  // guards the fields below, and every TTF_OpenFont / TTF_CloseFont
    std::string files[FontLibrary::kFaceCount][2];
    std::uint64_t version = 1;
    std::set<std::string> failedFiles;  // reported once, never retried
    // A copy of version that SyncFiles can compare without taking the lock.
    std::atomic<std::uint64_t> publishedVersion{1};
    // Which font inside the CJK collection file to open; SetLanguage chooses it.
    std::atomic<int> cjkIndex{2};
    SharedFonts() {
        for (int f = 0; f < FontLibrary::kFaceCount; ++f) {
            for (int w = 0; w < 2; ++w) files[f][w] = DefaultFile(f, w);
        }
    }
};
SharedFonts& Shared() {
    static SharedFonts* shared = new SharedFonts;
    return *shared;
}


// A bitmap-only font takes the strike index as its "size" and clamps it; a scalable
// colour font would take it as pixels. 109 is Noto Color Emoji's one strike either way.
constexpr int kEmojiOpenSize = 109;

int FaceIndex(FontFace face) { return static_cast<int>(face); }
int WeightIndex(FontWeight weight) { return weight == FontWeight::Bold ? 1 : 0; }

std::string FileName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Fonts opened here belong to the calling thread's library, and are closed when that thread ends.
FontLibrary& FontLibrary::Instance() {
    thread_local FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    SyncFiles();
    EnsureTtf();
}

FontLibrary::~FontLibrary() {
    // After TTF_Quit the fonts are already unusable and closing them would touch freed
    // FreeType state, so they are only closed while SDL_ttf is still up.
    if (TTF_WasInit()) Clear();
}

int FontLibrary::CjkFaceIndex() const { return Shared().cjkIndex.load(); }

// Brings this thread's copy of the paths up to date. Paths and version are read under the same
// lock, so they match each other.
void FontLibrary::SyncFiles() {
    if (filesVersion == Shared().publishedVersion.load()) return;
    std::string latest[kFaceCount][2];
    {
        std::lock_guard guard(Shared().lock);
        for (int f = 0; f < kFaceCount; ++f) {
            for (int w = 0; w < 2; ++w) latest[f][w] = Shared().files[f][w];
        }
        filesVersion = Shared().version;
    }
    // Runs after the lock is released, because CloseFace takes the same mutex, which cannot be
    // locked twice. Faces whose paths did not change keep their open fonts.
    for (int f = 0; f < kFaceCount; ++f) {
        if (latest[f][0] == files[f][0] && latest[f][1] == files[f][1]) continue;
        files[f][0] = latest[f][0];
        files[f][1] = latest[f][1];
        CloseFace(static_cast<FontFace>(f));
    }
}

void FontLibrary::ResetFontFiles() {
    for (int f = 0; f < kFaceCount; ++f) {
        for (int w = 0; w < 2; ++w) {
            const auto face = static_cast<FontFace>(f);
            const FontWeight weight = w ? FontWeight::Bold : FontWeight::Regular;
            // Each SetFontFile raises the version and makes every thread compare its paths, so
            // files already at their default are left alone.
            if (FontFile(face, weight) != DefaultFile(f, w)) SetFontFile(face, weight, DefaultFile(f, w));
        }
    }
}

void FontLibrary::SetFontFile(FontFace face, FontWeight weight, std::string path) {
    {
        std::lock_guard guard(Shared().lock);
        // Setting a path again gives a file that failed earlier another try. This must come before
        // path is moved from.
        Shared().failedFiles.erase(path);
        Shared().files[FaceIndex(face)][WeightIndex(weight)] = std::move(path);
        Shared().publishedVersion = ++Shared().version;
    }
    SyncFiles();
}

std::string FontLibrary::FontFile(FontFace face, FontWeight weight) const {
    std::lock_guard guard(Shared().lock);
    return Shared().files[FaceIndex(face)][WeightIndex(weight)];
}

// Accepts "-" or "_" and any letter case: "zh-Hant" becomes "ZH_HANT", split into "ZH" and "HANT",
// which gives index 3. Languages without a case of their own get index 2.
void FontLibrary::SetLanguage(std::string_view isoTag, bool rightToLeft) {
    std::string upper(isoTag);
    for (char& c : upper) c = c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto underscore = upper.find('_');
    const std::string primary = upper.substr(0, underscore);
    const std::string rest = underscore == std::string::npos ? "" : upper.substr(underscore + 1);
    Transform::SetMirrored(rightToLeft);
    int cjkIndex = 2;
    if (primary == "JA") {
        cjkIndex = 0;
    } else if (primary == "KO") {
        cjkIndex = 1;
    } else if (primary == "ZH" && (rest == "TW" || rest == "HANT" || rest == "MO")) {
        cjkIndex = 3;
    } else if (primary == "ZH" && rest == "HK") {
        cjkIndex = 4;
    }
    // Open fonts need no closing here: the index is part of the key in Get, so the next CJK
    // request finds or opens the right one.
    Shared().cjkIndex = cjkIndex;
}

// On a worker this is false until the main thread has started SDL_ttf.
bool FontLibrary::EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (!fonts.empty()) {
        // Someone shut SDL_ttf down without Clear(): the handles are dead, forget them.
        Log::Warning("SDL_ttf was shut down while fonts were open; reopening them");
        fonts.clear();
    }
    // Starting and stopping SDL_ttf is the main thread's part.
    if (!MainThread::IsMainThread()) return false;
    if (TTF_Init() != 0) {
        static bool reported = false;
        if (!reported) Log::Error(std::string("TTF_Init failed: ") + TTF_GetError() + "; no text is drawn");
        reported = true;
        return false;
    }
    return true;
}

// The font is outside the cache, so it is never evicted; the caller keeps it and gives it back
// through CloseOwnFont. A failure here is not recorded.
TTF_Font* FontLibrary::OpenOwnFont(const std::string& path, int pixelSize) {
    std::lock_guard guard(Shared().lock);
    if (path.empty() || !TTF_WasInit()) return nullptr;
    return TTF_OpenFont(path.c_str(), pixelSize);
}

void FontLibrary::CloseOwnFont(TTF_Font* font) {
    std::lock_guard guard(Shared().lock);
    // After TTF_Quit the font's FreeType state is gone already.
    if (font && TTF_WasInit()) TTF_CloseFont(font);
}

// firstFailure is true only for the call that finds the file unusable. Later calls, from any
// thread, get nullptr without touching the disk, so the caller's warning appears once.
TTF_Font* FontLibrary::Open(const std::string& path, int pixelSize, long index, bool& firstFailure,
                            std::string& error) {
    firstFailure = false;
    std::lock_guard guard(Shared().lock);
    if (path.empty() || Shared().failedFiles.count(path)) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, index);
    // A file without that index, such as a single font set in place of a collection, can still
    // open at 0.
    if (!font && index != 0) font = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
    if (!font) {
        error = TTF_GetError();
        Shared().failedFiles.insert(path);
        firstFailure = true;
    }
    return font;
}

// The library owns the font returned. The pointer is good only until its size is evicted, its
// face's files change or Clear runs, so ask again rather than store it.
TTF_Font* FontLibrary::Get(FontFace face, int pixelSize, FontWeight weight) {
    if (!EnsureTtf()) return nullptr;
    SyncFiles();
    // Every emoji request shares one key, whatever its size or weight, so a single font is open
    // for them all.
    if (face == FontFace::Emoji) {
        pixelSize = 0;
        weight = FontWeight::Regular;
    } else {
        pixelSize = std::clamp(pixelSize, 1, 2048);
    }
    const Key key{face, face == FontFace::CJK ? CjkFaceIndex() : 0, weight, pixelSize};
    if (auto it = fonts.find(key); it != fonts.end()) {
        it->second.lastUse = ++useClock;
        return it->second.font;
    }

    const int f = FaceIndex(face);
    const int openSize = face == FontFace::Emoji ? kEmojiOpenSize : pixelSize;
    bool firstFailure = false;
    std::string error;
    TTF_Font* font = nullptr;
    if (weight == FontWeight::Bold) {
        font = Open(files[f][1], openSize, key.collectionIndex, firstFailure, error);
        if (firstFailure) {
            Log::Warning("Font file " + files[f][1] + " cannot be opened (" + error + "); using " +
                         FileName(files[f][0]) + " made bold instead");
        }
    }
    if (!font) {
        font = Open(files[f][0], openSize, key.collectionIndex, firstFailure, error);
        // The style is set on a handle of its own, stored under the bold key, so the regular font
        // of the same file stays regular.
        if (font && weight == FontWeight::Bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        if (firstFailure) {
            std::string consequence;
            if (face == FontFace::Fallback) {
                consequence = "text no other font can draw is not drawn";
            } else if (face == FontFace::Emoji) {
                consequence = "emoji are drawn with the text fonts";
            } else {
                consequence = "drawing its text with " + FileName(files[FaceIndex(FontFace::Fallback)][0]);
            }
            Log::Warning("Font file " + files[f][0] + " cannot be opened (" + error + "); " + consequence);
        }
    }
    if (!font) {
        if (face == FontFace::Fallback || face == FontFace::Emoji) return nullptr;
        // Goes one level deep at most, since Fallback returns above. The font is stored under the
        // Fallback key, not under the face asked for.
        return Get(FontFace::Fallback, pixelSize, weight);
    }
    fonts[key] = Entry{font, ++useClock};
    EvictOldSizes(key);
    return font;
}

bool FontLibrary::Provides(FontFace face, char32_t cp) {
    // Coverage does not depend on size; 24 is the body size, so this font is usually open.
    TTF_Font* font = Get(face, 24, FontWeight::Regular);
    // When the face's own file cannot be opened, Get hands over the fallback font, and the answer
    // is about that one.
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp));
}

// Sizes are counted separately for each face, collection index and weight. Get calls this after
// each font it adds, so closing the least recently used one is enough to return to the limit.
void FontLibrary::EvictOldSizes(const Key& added) {
    int count = 0;
    auto oldest = fonts.end();
    for (auto it = fonts.begin(); it != fonts.end(); ++it) {
        const Key& k = it->first;
        if (k.face != added.face || k.collectionIndex != added.collectionIndex || k.weight != added.weight) continue;
        ++count;
        if (oldest == fonts.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    if (count > kSizesPerFace && oldest != fonts.end()) {
        std::lock_guard guard(Shared().lock);
        TTF_CloseFont(oldest->second.font);
        fonts.erase(oldest);
    }
}

void FontLibrary::CloseFace(FontFace face) {
    std::lock_guard guard(Shared().lock);
    for (auto it = fonts.begin(); it != fonts.end();) {
        if (it->first.face == face) {
            // Once SDL_ttf is down the handle is dead, so the entry is only forgotten.
            if (TTF_WasInit()) TTF_CloseFont(it->second.font);
            it = fonts.erase(it);
        } else {
            ++it;
        }
    }
}

void FontLibrary::Clear() {
    std::lock_guard guard(Shared().lock);
    if (TTF_WasInit()) {
        for (auto& [key, entry] : fonts) TTF_CloseFont(entry.font);
    }
    fonts.clear();
    // A worker's library also comes here when its thread ends; if it emptied the shared record,
    // the same files would be tried and reported again.
    if (MainThread::IsMainThread()) Shared().failedFiles.clear();
}

}  // namespace engine
