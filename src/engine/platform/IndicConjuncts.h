#pragma once
// The consonants and viramas of the scripts whose conjuncts Unicode 15.1 keeps in one
// cluster, as ICU 72 (Unicode 15.0) gives their Indic syllabic categories: the browser's
// Unicode data has no such property, so its back end reads them from here. A test on the
// desktop holds this table to ICU.
#include "engine/platform/Unicode.h"

namespace engine {

inline Unicode::ConjunctRole ConjunctRoleFromTable(char32_t cp) {
    struct Range {
        char32_t first, last;
    };
    static constexpr Range kConsonants[] = {
        {0x0915, 0x0939}, {0x0958, 0x095F}, {0x0978, 0x097F}, {0x0995, 0x09A8}, {0x09AA, 0x09B0}, {0x09B2, 0x09B2},
        {0x09B6, 0x09B9}, {0x09DC, 0x09DD}, {0x09DF, 0x09DF}, {0x09F0, 0x09F1}, {0x0A95, 0x0AA8}, {0x0AAA, 0x0AB0},
        {0x0AB2, 0x0AB3}, {0x0AB5, 0x0AB9}, {0x0AF9, 0x0AF9}, {0x0B15, 0x0B28}, {0x0B2A, 0x0B30}, {0x0B32, 0x0B33},
        {0x0B35, 0x0B39}, {0x0B5C, 0x0B5D}, {0x0B5F, 0x0B5F}, {0x0B71, 0x0B71}, {0x0C15, 0x0C28}, {0x0C2A, 0x0C39},
        {0x0C58, 0x0C5A}, {0x0D15, 0x0D3A},
    };
    static constexpr char32_t kLinkers[] = {0x094D, 0x09CD, 0x0ACD, 0x0B4D, 0x0C4D, 0x0D4D};
    if (cp < 0x0900 || cp > 0x0D7F) return Unicode::ConjunctRole::None;
    for (const char32_t linker : kLinkers) {
        if (cp == linker) return Unicode::ConjunctRole::Linker;
    }
    for (const Range& r : kConsonants) {
        if (cp >= r.first && cp <= r.last) return Unicode::ConjunctRole::Consonant;
    }
    return Unicode::ConjunctRole::None;
}

}  // namespace engine
