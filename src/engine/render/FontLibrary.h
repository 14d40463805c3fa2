#pragma once
// The fonts text is drawn with: one face per script family (Noto Sans and its Arabic,
// Devanagari and CJK companions, Noto Color Emoji, DejaVu Sans as the last resort), opened
// on demand and cached by face, pixel size and weight.
//
// An SDL_ttf font may be used by one thread at a time, so every thread that draws text
// has a library of its own (Instance() is per thread): the text worker shapes with its own
// font objects while the main thread measures with its. The font files, the CJK face of
// the language and the files found missing are shared by all. Opening and closing fonts
// goes through one lock (FreeType's library is shared by every font SDL_ttf opens).
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

enum class FontFace { Latin, Arabic, Devanagari, CJK, Emoji, Fallback };
enum class FontWeight { Regular, Bold };

class FontLibrary {
public:
    static constexpr int kFaceCount = 6;

    // The calling thread's library. On the main thread it calls TTF_Init when nobody has
    // yet; another thread's library opens nothing until SDL_ttf is up.
    static FontLibrary& Instance();

    // The language of the text being shown, as an ISO tag ("ja", "zh_TW", "zh-Hant", "en"),
    // and whether it is written right to left (then the layout mirrors). Han characters
    // look different in Japanese and Chinese, so the tag picks the face of the CJK
    // collection (0 JP, 1 KR, 2 SC, 3 TC, 4 HK). Languages without Han use SC.
    void SetLanguage(std::string_view isoTag, bool rightToLeft);
    int CjkFaceIndex() const;

    // The font of that face at pixelSize (em size in pixels), or nullptr when neither its
    // file nor DejaVu Sans can be opened. A missing file is reported once and replaced by
    // DejaVu Sans; a missing Bold file by the Regular one made bold by SDL_ttf. The colour
    // emoji face has a single bitmap size and ignores pixelSize and weight.
    // The pointer stays valid until Clear(), or until this face has been asked for in more
    // than kSizesPerFace other sizes since (older sizes are closed to bound memory: one CJK
    // font costs almost 3 MB). Do not keep it; ask again.
    TTF_Font* Get(FontFace face, int pixelSize, FontWeight weight);

    // Whether the face (or what replaces it when its file is missing) has a glyph for cp.
    // A missing emoji font provides nothing, so emoji fall back to the text faces.
    bool Provides(FontFace face, char32_t cp);

    // Replaces the file of a face (bundled fonts on other platforms, tests), for every
    // thread. Closes the fonts opened from the previous file (other threads' libraries
    // close theirs when they next open a font).
    void SetFontFile(FontFace face, FontWeight weight, std::string path);
    void ResetFontFiles();
    std::string FontFile(FontFace face, FontWeight weight) const;

    // A font object of the caller's own (a worker that draws with no other thread touching
    // it), opened and closed under the same lock as every library's fonts: FreeType's faces
    // must not be made or freed on two threads at once. nullptr when SDL_ttf is down or the
    // file cannot be opened.
    static TTF_Font* OpenOwnFont(const std::string& path, int pixelSize);
    static void CloseOwnFont(TTF_Font* font);

    // Whether SDL_ttf is up; on the main thread it is started when it is not.
    bool EnsureTtf();

    // Closes every font of this thread's library; call before TTF_Quit (with every other
    // thread that drew text stopped).
    void Clear();

    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static constexpr int kSizesPerFace = 10;

private:
    FontLibrary();

    struct Key {
        FontFace face;
        int collectionIndex;
        FontWeight weight;
        int pixelSize;
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };

    // Catches up with files replaced by any thread: closes the faces whose file changed.
    void SyncFiles();
    TTF_Font* Open(const std::string& path, int pixelSize, long index, bool& firstFailure, std::string& error);
    void EvictOldSizes(const Key& added);
    void CloseFace(FontFace face);

    std::map<Key, Entry> fonts;
    std::string files[kFaceCount][2];  // this library's copy of the shared files
    std::uint64_t filesVersion = 0;    // of the shared files that copy is
    std::uint64_t useClock = 0;
};

}  // namespace engine
