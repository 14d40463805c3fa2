#pragma once
// The Unicode data text rules need: character properties and grapheme clusters (what a
// player perceives as one character). The desktop asks ICU; the browser, which has no ICU
// for us, asks its own (Intl.Segmenter and its regular expressions' property classes),
// which follow the same Unicode rules.
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

class Unicode {
public:
    // The general categories the name rules tell apart; every other category is Other.
    enum class Category { Other, Mark, Format, Unassigned, PrivateUse };

    static bool IsDefaultIgnorable(char32_t cp);
    static bool IsWhiteSpace(char32_t cp);
    static bool IsGraphemeExtend(char32_t cp);
    // A consonant or a virama of the scripts whose conjuncts Unicode 15.1 keeps in one
    // cluster (Devanagari, Bengali, Gujarati, Oriya, Telugu, Malayalam): the consonants
    // and linkers of its conjunct rule. None for every other code point.
    enum class ConjunctRole { None, Consonant, Linker };
    static ConjunctRole ConjunctRoleOf(char32_t cp);
    // Mark covers non-spacing, spacing and enclosing marks.
    static Category CategoryOf(char32_t cp);

    // Where each grapheme cluster of the valid UTF-8 text ends, in order: the last is
    // text.size(); none for an empty text.
    static std::vector<std::size_t> CharacterEnds(std::string_view utf8);
};

}  // namespace engine
