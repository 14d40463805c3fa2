// The plural categories of the Unicode rules, as the browser's Intl.PluralRules gives them
// too: the languages whose forms differ most from English.
#include <gtest/gtest.h>

#include "engine/platform/PluralRules.h"

namespace {

TEST(PluralRulesTest, GivesEachLanguagesCategoryForACount) {
    struct Case {
        const char* tag;
        long long count;
        const char* category;
    };
    const Case cases[] = {
        {"en", 1, "one"},   {"en", 0, "other"}, {"en", 2, "other"},                       // one word, two words
        {"ru", 1, "one"},   {"ru", 21, "one"},  {"ru", 3, "few"},   {"ru", 24, "few"},    // слово, слова
        {"ru", 5, "many"},  {"ru", 11, "many"}, {"ru", 12, "many"},                       // слов
        {"ar", 0, "zero"},  {"ar", 1, "one"},   {"ar", 2, "two"},   {"ar", 7, "few"},
        {"ar", 11, "many"}, {"ar", 100, "other"},
        {"fr", 0, "one"},   {"fr", 1, "one"},   {"fr", 2, "other"},                       // zéro mot
        {"hi", 0, "one"},   {"ja", 1, "other"}, {"zh", 5, "other"},
        {"xx-unknown", 1, "other"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::PluralCategory(c.tag, c.count), c.category) << c.tag << " " << c.count;
    }
}

}  // namespace
