// The browser's Intl.PluralRules, which carries the same Unicode rules as ICU on the desktop.
// Callable from any thread: a worker's JavaScript has Intl as well.
#include "engine/platform/PluralRules.h"

#include <emscripten.h>

namespace engine {
namespace {

// Writes the category into out (room for size bytes with the terminator); "other" when the
// language is unknown to the browser.
EM_JS(void, cf_plural_category, (const char* tag, int tagLength, double count, char* out, int size), {
    var rules = globalThis.cfPluralRules || (globalThis.cfPluralRules = new Map());
    var name = UTF8ToString(tag, tagLength);
    var rule = rules.get(name);
    if (rule === undefined) {
        rule = null;
        try {
            // Without a language of its own the browser would answer in its default one.
            if (Intl.PluralRules.supportedLocalesOf([name]).length > 0) rule = new Intl.PluralRules(name);
        } catch (error) {
        }
        rules.set(name, rule);
    }
    stringToUTF8(rule ? rule.select(count) : "other", out, size);
});

}  // namespace

std::string PluralCategory(std::string_view localeTag, long long count) {
    char found[16] = {};
    cf_plural_category(localeTag.data(), static_cast<int>(localeTag.size()), static_cast<double>(count), found,
                       static_cast<int>(sizeof found));
    const std::string category = found;
    return category.empty() ? "other" : category;
}

}  // namespace engine
