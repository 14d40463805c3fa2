// The browser's Unicode data: its regular expressions' property classes for the
// properties, Intl.Segmenter for grapheme clusters. Callable from any thread: a worker's
// JavaScript has both as well.
#include "engine/platform/Unicode.h"

#include <emscripten.h>

#include "engine/platform/IndicConjuncts.h"

namespace engine {
namespace {

// Bits: 1 default ignorable, 2 white space, 4 mark, 8 format, 16 unassigned, 32 private use,
// 64 grapheme extend.
EM_JS(int, cf_unicode_properties, (int cp), {
    var known = globalThis.cfUnicodeKnown || (globalThis.cfUnicodeKnown = new Map());
    var bits = known.get(cp);
    if (bits !== undefined) return bits;
    var tests = globalThis.cfUnicodeTests;
    if (!tests) {
        tests = globalThis.cfUnicodeTests = ["Default_Ignorable_Code_Point", "White_Space", "M", "Cf", "Cn", "Co", "Grapheme_Extend"].map(
            function(property) { return new RegExp("^" + String.fromCharCode(92) + "p{" + property + "}$", "u"); });
    }
    // The backslash of the property classes is spelled out: this text passes through two
    // rounds of escapes on its way into game.js. Lone surrogates never reach here from
    // valid UTF-8.
    var text = String.fromCodePoint(cp);
    bits = 0;
    for (var i = 0; i < tests.length; i++) {
        if (tests[i].test(text)) bits |= 1 << i;
    }
    known.set(cp, bits);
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


}  // namespace

bool Unicode::IsDefaultIgnorable(char32_t cp) { return (Properties(cp) & 1) != 0; }
bool Unicode::IsWhiteSpace(char32_t cp) { return (Properties(cp) & 2) != 0; }
bool Unicode::IsGraphemeExtend(char32_t cp) { return (Properties(cp) & 64) != 0; }

Unicode::ConjunctRole Unicode::ConjunctRoleOf(char32_t cp) { return ConjunctRoleFromTable(cp); }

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
