#include "game/core/SystemLanguage.h"

#include <algorithm>
#include <cctype>

#include "engine/render/FontLibrary.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Text.h"
#include "game/core/LanguageCodes.h"
#include "game/core/LocalizationText.h"

namespace game {

std::string LanguageCodeFor(std::string_view systemLanguage) {
    // Only the language part counts: "pt_BR" is Portuguese, "zh_TW" Chinese.
    std::string lang;
    for (char c : systemLanguage) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        lang.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    struct Entry {
        const char* iso;
        const char* code;
    };
    // Tested in this order; the first match wins.
    using namespace language;
    static constexpr Entry kLanguageCodes[] = {
        {"es", kSpanish}, {"pt", kPortuguese}, {"ca", kCatalan}, {"hi", kHindi}, {"tr", kTurkish},
        {"ru", kRussian}, {"ar", kArabic}, {"id", kIndonesian},
        {"in", kIndonesian},  // the old code of Indonesian some systems still report
        {"ja", kJapanese}, {"zh", kChinese}, {"fr", kFrench}, {"it", kItalian}, {"de", kGerman},
    };
    for (const Entry& e : kLanguageCodes) {
        if (lang == e.iso) return e.code;
    }
    return language::kEnglish;
}

}  // namespace game

namespace game {

void ApplyLanguage(const std::string& code) {
    static std::string applied;
    LocalizationText::SetLanguage(code);
    engine::KeyboardFocus::Instance().SetRightToLeft(code == language::kArabic);
    if (code == applied) return;
    applied = code;
    engine::FontLibrary::Instance().SetLanguage(code);
    engine::TextGeneration::Bump();
}

}  // namespace game
