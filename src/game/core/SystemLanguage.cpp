/*
 * Translates between system language tags and the game's own codes through one table, read in both
 * directions, with English as the answer when no row matches. ApplyLanguage then hands a game code
 * to the text table, the keyboard focus, the fonts and the labels.
 */
#include "game/core/SystemLanguage.h"

#include <algorithm>
#include <cctype>

#include "engine/render/FontLibrary.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Text.h"
#include "game/core/LanguageCodes.h"
#include "game/core/LocalizationText.h"

namespace game {
namespace {

struct Entry {
    const char* iso;
    const char* code;
};
// Tested in this order; the first match wins, both ways.
constexpr Entry kLanguageCodes[] = {
    {"es", language::kSpanish}, {"pt", language::kPortuguese}, {"ca", language::kCatalan},
    {"hi", language::kHindi}, {"tr", language::kTurkish}, {"ru", language::kRussian},
    {"ar", language::kArabic}, {"id", language::kIndonesian},
    {"in", language::kIndonesian},  // the old code of Indonesian some systems still report
    {"ja", language::kJapanese}, {"zh", language::kChinese}, {"fr", language::kFrench},
    {"it", language::kItalian}, {"de", language::kGerman},
};

}  // namespace

std::string LanguageCodeFor(std::string_view systemLanguage) {
    // Only the language part counts: "pt_BR" is Portuguese, "zh_TW" Chinese.
    std::string lang;
    for (char c : systemLanguage) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        // The cast to unsigned char is needed because tolower is undefined for the negative values
        // a plain char can hold.
        lang.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    for (const Entry& e : kLanguageCodes) {
        if (lang == e.iso) return e.code;
    }
    return language::kEnglish;
}

std::string IsoTagFor(std::string_view code) {
    // Indonesian has two rows, so the order decides its tag: "id" stands before "in" and is what
    // comes back.
    for (const Entry& e : kLanguageCodes) {
        if (code == e.code) return e.iso;
    }
    return "en";
}

bool IsRightToLeft(std::string_view code) { return code == language::kArabic; }

}  // namespace game

namespace game {

void ApplyLanguage(const std::string& code) {
    static std::string applied;
    LocalizationText::SetLanguage(code);
    engine::KeyboardFocus::Instance().SetRightToLeft(IsRightToLeft(code));
    // The text table and focus direction are set on every call; the font change and the
    // re-rendering of labels are skipped when the code is unchanged.
    if (code == applied) return;
    applied = code;
    engine::FontLibrary::Instance().SetLanguage(IsoTagFor(code), IsRightToLeft(code));
    engine::TextGeneration::Bump();
}

}  // namespace game
