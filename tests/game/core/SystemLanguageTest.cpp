#include "game/core/SystemLanguage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SystemLanguageTest, PicksTheTextLanguageFromTheSystemLanguage) {
    struct Case {
        const char* system;
        const char* code;
    };
    const Case cases[] = {
        {"de", "AL"},     {"de_DE", "AL"},  {"hu", "EN"},   {"zh", "CH"},      {"zh_CN", "CH"},  {"zh_TW", "CH"},
        {"zh_HK", "CH"},  {"es_MX", "ES"},  {"pt_BR", "PT"}, {"ca", "CAT"},    {"hi", "IN"},     {"tr", "TU"},
        {"ru", "RU"},     {"ar_EG", "EG"},  {"id", "IND"},  {"ja", "JA"},      {"fr", "FR"},     {"it", "IT"},
        {"en_US", "EN"},  {"", "EN"},
        // Forms systems also report: a dash, an encoding suffix, upper case, the old
        // Indonesian code; and a code that only starts like a known one.
        {"pt-PT", "PT"},  {"fr_FR.UTF-8", "FR"}, {"DE", "AL"}, {"in", "IND"}, {"esp", "EN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::LanguageCodeFor(c.system), c.code) << "system language \"" << c.system << "\"";
    }
}

TEST(SystemLanguageTest, EachCodeOfTheGameHasItsIsoTagAndOnlyArabicReadsFromTheRight) {
    struct Case {
        const char* code;
        const char* iso;
    };
    const Case cases[] = {
        {"EN", "en"}, {"ES", "es"}, {"PT", "pt"}, {"CAT", "ca"}, {"IN", "hi"},  {"TU", "tr"}, {"RU", "ru"},
        {"EG", "ar"}, {"IND", "id"}, {"JA", "ja"}, {"CH", "zh"}, {"FR", "fr"}, {"IT", "it"}, {"AL", "de"},
        {"XX", "en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::IsoTagFor(c.code), c.iso) << c.code;
        EXPECT_EQ(game::IsRightToLeft(c.code), std::string(c.code) == "EG") << c.code;
        // The mapping both ways agrees: the system language of a tag gives its code back.
        if (std::string(c.code) != "XX") {
            EXPECT_EQ(game::LanguageCodeFor(c.iso), c.code);
        }
    }
}

}  // namespace
