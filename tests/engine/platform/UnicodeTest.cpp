// The browser's back end reads the conjunct rule's consonants and viramas from a table; it
// must give what ICU gives the desktop for every code point.
#include <gtest/gtest.h>

#include "engine/platform/IndicConjuncts.h"
#include "engine/platform/Unicode.h"

namespace {

TEST(UnicodeTest, TheBrowsersConjunctTableIsWhatIcuSays) {
    int consonants = 0;
    for (char32_t cp = 0; cp < 0x110000; ++cp) {
        if (cp >= 0xD800 && cp < 0xE000) continue;
        ASSERT_EQ(engine::ConjunctRoleFromTable(cp), engine::Unicode::ConjunctRoleOf(cp)) << std::hex << "U+" << unsigned(cp);
        consonants += engine::Unicode::ConjunctRoleOf(cp) == engine::Unicode::ConjunctRole::Consonant ? 1 : 0;
    }
    EXPECT_GT(consonants, 100);
}

}  // namespace
