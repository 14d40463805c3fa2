#pragma once
// Character properties the text layout needs: which script a character belongs to (to pick
// its font and the script HarfBuzz shapes it with), emoji sequences, and where a line may
// break. Hand-made range tables covering the scripts the game shows; anything else is
// Common and takes its font from its neighbours or the fallback chain.
#include <cstddef>
#include <string_view>

namespace engine::unicode {

enum class Script : unsigned char {
    Common,      // digits, punctuation, spaces: no script of their own
    Inherited,   // combining marks, joiners, variation selectors: follow the previous character
    Latin,
    Greek,
    Cyrillic,
    Arabic,
    Hebrew,
    Devanagari,
    Han,
    Hiragana,
    Katakana,
    Hangul,
    CjkSymbol,   // CJK punctuation and full-width forms: drawn by the CJK face, no script
    Other,       // a script we have no face for (Thai, Armenian, ...): fallback font
};

// Decodes the code point at pos and advances pos; a malformed byte gives U+FFFD and
// advances by one so that bad input never stalls a loop.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

Script ScriptOf(char32_t cp);
// ISO 15924 tag HarfBuzz is told for a run of that script ("Latn", "Arab", ...).
const char* ScriptTag(Script script);

bool IsEmojiPresentation(char32_t cp);   // drawn as a colour emoji without a VS16
bool IsPictographic(char32_t cp);        // may become an emoji with VS16 or inside a ZWJ sequence
bool IsEmojiModifier(char32_t cp);       // skin tones
bool IsRegionalIndicator(char32_t cp);   // flag halves
bool IsEmojiTag(char32_t cp);            // subdivision flag tags

// A character that never starts a grapheme (combining mark, joiner, selector).
bool IsExtender(char32_t cp);
// A character after which a cluster goes on (virama, ZWJ).
bool JoinsNext(char32_t cp);

// Spaces a line may break after (no-break spaces are not among them).
bool IsBreakSpace(char32_t cp);
// Characters of scripts written without spaces, between which a line may break.
bool BreaksLikeIdeograph(char32_t cp);
// Kinsoku: characters that must not start a line / must not end a line.
bool NoBreakBefore(char32_t cp);
bool NoBreakAfter(char32_t cp);

}  // namespace engine::unicode
