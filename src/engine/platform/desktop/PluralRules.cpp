/*
 * Asks ICU which plural category a count takes in a language, and keeps the rules of each language
 * tag for the life of the process. One mutex covers both the lookup and the selection, so threads
 * take turns.
 */
#include "engine/platform/PluralRules.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <mutex>

namespace engine {

std::string PluralCategory(std::string_view localeTag, long long count) {
    // Loading a language's rules reads ICU's data: once per language.
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<icu::PluralRules>, std::less<>> rules;
    std::lock_guard<std::mutex> lock(mutex);
    auto found = rules.find(localeTag);
    if (found == rules.end()) {
        UErrorCode status = U_ZERO_ERROR;
        const std::string tag(localeTag);
        std::unique_ptr<icu::PluralRules> made(
            icu::PluralRules::forLocale(icu::Locale::forLanguageTag(tag, status), status));
        // A failed language is stored as nullptr, so it answers "other" from then on without
        // another load.
        if (U_FAILURE(status)) made.reset();
        found = rules.emplace(tag, std::move(made)).first;
    }
    if (!found->second) return "other";
    std::string category;
    found->second->select(static_cast<int32_t>(count)).toUTF8String(category);
    return category.empty() ? "other" : category;
}

}  // namespace engine
