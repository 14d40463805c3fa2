#include "engine/render/FontLibrary.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr const char* kNoto = "/usr/share/fonts/truetype/noto/";
constexpr const char* kNotoCjk = "/usr/share/fonts/opentype/noto/";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";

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

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    ResetFontFiles();
    EnsureTtf();
}

FontLibrary::~FontLibrary() {
    // After TTF_Quit the fonts are already unusable and closing them would touch freed
    // FreeType state, so they are only closed while SDL_ttf is still up.
    if (TTF_WasInit()) Clear();
}

void FontLibrary::ResetFontFiles() {
    const std::string noto = kNoto;
    const std::string cjk = kNotoCjk;
    const std::string dejavu = kDejaVu;
    const std::string defaults[kFaceCount][2] = {
        {noto + "NotoSans-Regular.ttf", noto + "NotoSans-Bold.ttf"},
        {noto + "NotoSansArabic-Regular.ttf", noto + "NotoSansArabic-Bold.ttf"},
        {noto + "NotoSansDevanagari-Regular.ttf", noto + "NotoSansDevanagari-Bold.ttf"},
        {cjk + "NotoSansCJK-Regular.ttc", cjk + "NotoSansCJK-Bold.ttc"},
        {noto + "NotoColorEmoji.ttf", noto + "NotoColorEmoji.ttf"},
        {dejavu + "DejaVuSans.ttf", dejavu + "DejaVuSans-Bold.ttf"},
    };
    for (int f = 0; f < kFaceCount; ++f) {
        for (int w = 0; w < 2; ++w) {
            if (files[f][w] != defaults[f][w]) {
                SetFontFile(static_cast<FontFace>(f), w ? FontWeight::Bold : FontWeight::Regular,
                            defaults[f][w]);
            }
        }
    }
}

void FontLibrary::SetFontFile(FontFace face, FontWeight weight, std::string path) {
    failedFiles.erase(path);
    files[FaceIndex(face)][WeightIndex(weight)] = std::move(path);
    CloseFace(face);
}

const std::string& FontLibrary::FontFile(FontFace face, FontWeight weight) const {
    return files[FaceIndex(face)][WeightIndex(weight)];
}

void FontLibrary::SetLanguage(std::string_view code) {
    std::string upper(code);
    for (char& c : upper) c = c == '-' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto underscore = upper.find('_');
    const std::string primary = upper.substr(0, underscore);
    const std::string rest = underscore == std::string::npos ? "" : upper.substr(underscore + 1);
    // The layout reads from the right in the languages written that way ("EG" is the
    // game's own code for Arabic).
    Transform::SetMirrored(primary == "AR" || primary == "EG" || primary == "HE" || primary == "IW" || primary == "FA" || primary == "UR");
    if (primary == "JA" || primary == "JP") {
        cjkIndex = 0;
    } else if (primary == "KO" || primary == "KR") {
        cjkIndex = 1;
    } else if ((primary == "ZH" || primary == "CH") && (rest == "TW" || rest == "HANT" || rest == "MO")) {
        cjkIndex = 3;
    } else if ((primary == "ZH" || primary == "CH") && rest == "HK") {
        cjkIndex = 4;
    } else {
        cjkIndex = 2;
    }
}

bool FontLibrary::EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (!fonts.empty()) {
        // Someone shut SDL_ttf down without Clear(): the handles are dead, forget them.
        Log::Warning("SDL_ttf was shut down while fonts were open; reopening them");
        fonts.clear();
    }
    if (TTF_Init() != 0) {
        static bool reported = false;
        if (!reported) Log::Error(std::string("TTF_Init failed: ") + TTF_GetError() + "; no text is drawn");
        reported = true;
        return false;
    }
    return true;
}

TTF_Font* FontLibrary::Open(const std::string& path, int pixelSize, long index, bool& firstFailure,
                            std::string& error) {
    firstFailure = false;
    if (path.empty() || failedFiles.count(path)) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, index);
    if (!font && index != 0) font = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
    if (!font) {
        error = TTF_GetError();
        failedFiles.insert(path);
        firstFailure = true;
    }
    return font;
}

TTF_Font* FontLibrary::Get(FontFace face, int pixelSize, FontWeight weight) {
    if (!EnsureTtf()) return nullptr;
    if (face == FontFace::Emoji) {
        pixelSize = 0;
        weight = FontWeight::Regular;
    } else {
        pixelSize = std::clamp(pixelSize, 1, 2048);
    }
    const Key key{face, face == FontFace::CJK ? cjkIndex : 0, weight, pixelSize};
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
        return Get(FontFace::Fallback, pixelSize, weight);
    }
    fonts[key] = Entry{font, ++useClock};
    EvictOldSizes(key);
    return font;
}

bool FontLibrary::Provides(FontFace face, char32_t cp) {
    // Coverage does not depend on size; 24 is the body size, so this font is usually open.
    TTF_Font* font = Get(face, 24, FontWeight::Regular);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp));
}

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
        TTF_CloseFont(oldest->second.font);
        fonts.erase(oldest);
    }
}

void FontLibrary::CloseFace(FontFace face) {
    for (auto it = fonts.begin(); it != fonts.end();) {
        if (it->first.face == face) {
            if (TTF_WasInit()) TTF_CloseFont(it->second.font);
            it = fonts.erase(it);
        } else {
            ++it;
        }
    }
}

void FontLibrary::Clear() {
    if (TTF_WasInit()) {
        for (auto& [key, entry] : fonts) TTF_CloseFont(entry.font);
    }
    fonts.clear();
    failedFiles.clear();
}

}  // namespace engine
