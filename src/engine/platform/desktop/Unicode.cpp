/*
 * Answers questions about single code points, and about where the characters of a text end, from
 * ICU's data. The property methods are independent lookups that keep no state, and CharacterEnds
 * makes its own iterator for each call.
 */
#include "engine/platform/Unicode.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utext.h>

#include <memory>

namespace engine {
namespace {
// A UText is released by utext_close, not by delete.
struct CloseText {
    void operator()(UText* t) const { utext_close(t); }
};
}  // namespace

bool Unicode::IsDefaultIgnorable(char32_t cp) {
    return u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool Unicode::IsWhiteSpace(char32_t cp) { return u_isUWhiteSpace(static_cast<UChar32>(cp)); }

bool Unicode::IsGraphemeExtend(char32_t cp) { return u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_GRAPHEME_EXTEND); }

// Only the six scripts listed can give a role. Devanagari KA (U+0915) is a Consonant and its
// virama (U+094D) a Linker, while Tamil KA (U+0B95) gives None.
Unicode::ConjunctRole Unicode::ConjunctRoleOf(char32_t cp) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(cp), &status);
    const bool joins = U_SUCCESS(status) && (script == USCRIPT_DEVANAGARI || script == USCRIPT_BENGALI ||
                                             script == USCRIPT_GUJARATI || script == USCRIPT_ORIYA ||
                                             script == USCRIPT_TELUGU || script == USCRIPT_MALAYALAM);
    if (!joins) return ConjunctRole::None;
    switch (u_getIntPropertyValue(static_cast<UChar32>(cp), UCHAR_INDIC_SYLLABIC_CATEGORY)) {
        case U_INSC_CONSONANT: return ConjunctRole::Consonant;
        case U_INSC_VIRAMA: return ConjunctRole::Linker;
        default: return ConjunctRole::None;
    }
}

Unicode::Category Unicode::CategoryOf(char32_t cp) {
    switch (u_charType(static_cast<UChar32>(cp))) {
        case U_NON_SPACING_MARK:
        case U_ENCLOSING_MARK:
        case U_COMBINING_SPACING_MARK: return Category::Mark;
        case U_FORMAT_CHAR: return Category::Format;
        case U_UNASSIGNED: return Category::Unassigned;
        case U_PRIVATE_USE_CHAR: return Category::PrivateUse;
        default: return Category::Other;
    }
}

// Gives the byte offset just past each grapheme cluster, in rising order. For "e", U+0301 (two
// bytes) and "a" the result is 3, 4.
std::vector<std::size_t> Unicode::CharacterEnds(std::string_view utf8) {
    std::vector<std::size_t> ends;
    if (utf8.empty()) return ends;
    UErrorCode status = U_ZERO_ERROR;
    // Declared before the iterator, so it is closed after it: the iterator reads through this
    // text, which itself only points at the caller's bytes.
    std::unique_ptr<UText, CloseText> ut(utext_openUTF8(nullptr, utf8.data(), static_cast<int64_t>(utf8.size()), &status));
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !ut || !it) {
        ends.push_back(utf8.size());  // no ICU data: the whole text as one piece
        return ends;
    }
    it->setText(ut.get(), status);
    it->first();
    // Over a UTF-8 UText the boundaries are byte offsets, so they need no conversion. The start,
    // 0, is skipped.
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; end = it->next()) {
        ends.push_back(static_cast<std::size_t>(end));
    }
    return ends;
}

}  // namespace engine
