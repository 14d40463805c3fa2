// The browser's Unicode data: its regular expressions' property classes for the
// properties, Intl.Segmenter for grapheme clusters. Callable from any thread: a worker's
// JavaScript has both as well.
#include "engine/platform/Unicode.h"

#include <emscripten.h>

namespace engine {
namespace {

// Bits: 1 default ignorable, 2 white space, 4 mark, 8 format, 16 unassigned, 32 private use,
// 64 grapheme extend.
EM_JS(int, cf_unicode_properties, (int cp), {
    var tests = globalThis.cfUnicodeTests;
    if (!tests) {
        tests = globalThis.cfUnicodeTests = ["Default_Ignorable_Code_Point", "White_Space", "M", "Cf", "Cn", "Co", "Grapheme_Extend"].map(
            function(property) { return new RegExp("^" + String.fromCharCode(92) + "p{" + property + "}$", "u"); });
    }
    // The backslash of the property classes is spelled out: this text passes through two
    // rounds of escapes on its way into game.js. Lone surrogates never reach here from
    // valid UTF-8.
    var text = String.fromCodePoint(cp);
    var bits = 0;
    for (var i = 0; i < tests.length; i++) {
        if (tests[i].test(text)) bits |= 1 << i;
    }
    return bits;
});

// Writes the UTF-8 end offset of each grapheme cluster into ends (room for one per byte)
// and returns how many there are.
EM_JS(int, cf_grapheme_ends, (const char* text, int length, int* ends), {
    var string = UTF8ToString(text, length);
    var segmenter = globalThis.cfGraphemes || (globalThis.cfGraphemes = new Intl.Segmenter(undefined, {granularity: "grapheme"}));
    var count = 0;
    var offset = 0;
    for (var part of segmenter.segment(string)) {
        offset += lengthBytesUTF8(part.segment);
        HEAP32[(ends >> 2) + count] = offset;
        count++;
    }
    return count;
});

int Properties(char32_t cp) { return cf_unicode_properties(static_cast<int>(cp)); }

// The Indic syllabic categories the conjunct rule needs, which the browser's regular
// expressions do not offer: the consonants and viramas of its six scripts, as ICU 72
// (Unicode 15.0) lists them for the desktop.
struct Range {
    char32_t first, last;
};
constexpr Range kConjunctConsonants[] = {
    {0x0915, 0x0939}, {0x0958, 0x095F}, {0x0978, 0x097F}, {0x0995, 0x09A8}, {0x09AA, 0x09B0}, {0x09B2, 0x09B2},
    {0x09B6, 0x09B9}, {0x09DC, 0x09DD}, {0x09DF, 0x09DF}, {0x09F0, 0x09F1}, {0x0A95, 0x0AA8}, {0x0AAA, 0x0AB0},
    {0x0AB2, 0x0AB3}, {0x0AB5, 0x0AB9}, {0x0AF9, 0x0AF9}, {0x0B15, 0x0B28}, {0x0B2A, 0x0B30}, {0x0B32, 0x0B33},
    {0x0B35, 0x0B39}, {0x0B5C, 0x0B5D}, {0x0B5F, 0x0B5F}, {0x0B71, 0x0B71}, {0x0C15, 0x0C28}, {0x0C2A, 0x0C39},
    {0x0C58, 0x0C5A}, {0x0D15, 0x0D3A},
};
constexpr char32_t kConjunctLinkers[] = {0x094D, 0x09CD, 0x0ACD, 0x0B4D, 0x0C4D, 0x0D4D};

}  // namespace

bool Unicode::IsDefaultIgnorable(char32_t cp) { return (Properties(cp) & 1) != 0; }
bool Unicode::IsWhiteSpace(char32_t cp) { return (Properties(cp) & 2) != 0; }
bool Unicode::IsGraphemeExtend(char32_t cp) { return (Properties(cp) & 64) != 0; }

Unicode::ConjunctRole Unicode::ConjunctRoleOf(char32_t cp) {
    if (cp < 0x0900 || cp > 0x0D7F) return ConjunctRole::None;
    for (const char32_t linker : kConjunctLinkers) {
        if (cp == linker) return ConjunctRole::Linker;
    }
    for (const Range& r : kConjunctConsonants) {
        if (cp >= r.first && cp <= r.last) return ConjunctRole::Consonant;
    }
    return ConjunctRole::None;
}

Unicode::Category Unicode::CategoryOf(char32_t cp) {
    const int bits = Properties(cp);
    if (bits & 4) return Category::Mark;
    if (bits & 8) return Category::Format;
    if (bits & 16) return Category::Unassigned;
    if (bits & 32) return Category::PrivateUse;
    return Category::Other;
}

std::vector<std::size_t> Unicode::CharacterEnds(std::string_view utf8) {
    std::vector<std::size_t> ends;
    if (utf8.empty()) return ends;
    std::vector<int> found(utf8.size());
    const int count = cf_grapheme_ends(utf8.data(), static_cast<int>(utf8.size()), found.data());
    ends.assign(found.begin(), found.begin() + count);
    return ends;
}

}  // namespace engine
