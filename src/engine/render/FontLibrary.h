#pragma once
// The fonts text is drawn with: one face per script family (Noto Sans and its Arabic,
// Devanagari and CJK companions, Noto Color Emoji, DejaVu Sans as the last resort), opened
// on demand and cached by face, pixel size and weight. Main thread only, like all SDL_ttf use.
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

enum class FontFace { Latin, Arabic, Devanagari, CJK, Emoji, Fallback };
enum class FontWeight { Regular, Bold };

class FontLibrary {
public:
    static constexpr int kFaceCount = 6;

    // Calls TTF_Init when nobody has yet.
    static FontLibrary& Instance();

    // Language code of the text being shown ("JA", "CH", "EN", ... or ISO "ja", "zh_TW"):
    // Han characters look different in Japanese and Chinese, so it picks the face of the
    // CJK collection (0 JP, 1 KR, 2 SC, 3 TC, 4 HK). Languages without Han use SC.
    void SetLanguage(std::string_view code);
    int CjkFaceIndex() const { return cjkIndex; }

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

    // Replaces the file of a face (bundled fonts on other platforms, tests). Closes the
    // fonts opened from the previous file.
    void SetFontFile(FontFace face, FontWeight weight, std::string path);
    void ResetFontFiles();
    const std::string& FontFile(FontFace face, FontWeight weight) const;

    // Closes every font; call before TTF_Quit.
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

    bool EnsureTtf();
    TTF_Font* Open(const std::string& path, int pixelSize, long index, bool& firstFailure, std::string& error);
    void EvictOldSizes(const Key& added);
    void CloseFace(FontFace face);

    std::map<Key, Entry> fonts;
    std::set<std::string> failedFiles;  // reported once, never retried
    std::string files[kFaceCount][2];
    int cjkIndex = 2;
    std::uint64_t useClock = 0;
};

}  // namespace engine
