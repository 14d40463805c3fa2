#pragma once
// Text a player typed or that comes back from a store: names. Counted in user-perceived
// characters (grapheme clusters, as ICU finds them), so an emoji sequence, a flag or a
// letter with its accents is one character and is never cut in the middle.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UserText {
public:
    // Combining marks that one character may carry; more are dropped (a name is not a
    // tower of accents). Vietnamese needs two, the most a name in our languages needs.
    static constexpr int kMaxMarksPerCharacter = 2;

    // User-perceived characters in the valid UTF-8 of text.
    static int CharacterCount(std::string_view utf8);

    // The text cut into what a reader takes for one character each, in order: grapheme
    // clusters, with an Indic conjunct kept whole (consonant, virama, consonant ... and its
    // signs: one akshara), as Unicode 15.1 joins them. ICU 72 still cuts a conjunct after
    // its virama and a browser's segmenter does not, so the conjuncts are joined here,
    // which gives the same pieces from either. Invalid UTF-8 bytes are pieces of their own.
    // A word-search cell is one of these.
    static std::vector<std::string> Characters(std::string_view utf8);
    // Whether cp is a whole character whatever stands around it (no mark, joiner,
    // selector, jamo, regional indicator, prepended sign or line end): text made only of
    // these is one character a code point, and needs no break iterator. Covers Latin,
    // Greek, Cyrillic, the Arabic letters, kana and the common Han characters.
    static bool StandsAlone(char32_t cp);

    // The text made safe to keep and show: invalid UTF-8, control characters, line
    // separators, bidirectional marks, overrides and isolates (an unclosed override would
    // turn the rest of a line around), default-ignorable code points and the blank
    // Braille pattern dropped, marks beyond kMaxMarksPerCharacter dropped, and the text
    // cut after maxCharacters whole characters (0: no cut). Reads no further than it needs.
    // This is what the name field lets through as it is typed.
    static std::string Clean(std::string_view utf8, int maxCharacters);

    // A name as it is kept: Clean's rule, with the spaces at either end trimmed before the
    // cut to maxCharacters (and after it). The leaderboard service applies the same rule.
    static std::string CleanName(std::string_view utf8, int maxCharacters);

    // True when nothing in text would show: empty, spaces, joiners, format characters,
    // marks with nothing to sit on. Such a name is no name.
    static bool IsInvisible(std::string_view utf8);

    // Length of the well-formed UTF-8 sequence at utf8[i] (its code point in cp), or 0 when
    // the byte there starts none: stray continuation bytes, overlong forms, surrogates and
    // values above U+10FFFF are all refused.
    static std::size_t DecodeAt(std::string_view utf8, std::size_t i, char32_t& cp);
};

}  // namespace engine
