#pragma once
// The plural category a count takes in a language: "zero", "one", "two", "few", "many" or
// "other", by the Unicode (CLDR) plural rules. On the desktop ICU answers; the browser's
// Intl.PluralRules gives the same categories for the same language and count.
#include <string>
#include <string_view>

namespace engine {

// localeTag: a BCP 47 tag ("en", "ru", "ar", "zh"). An unknown language, or rules that
// cannot be loaded, give "other".
std::string PluralCategory(std::string_view localeTag, long long count);

}  // namespace engine
