#pragma once
// The translated texts of the current language, process-wide. Screens ask for texts by
// key; the main menu picks the language once at start-up. The table is the "Localization"
// resource plus the texts a mini-game brings in its own folder (AddTexts).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

namespace game {

class LocalizationText {
public:
    // Lets the table be searched with a string_view without building a std::string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Table = std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>>;

    LocalizationText() = delete;

    // The longest text kept for one key (the longest help text is well under a tenth of it).
    static constexpr std::size_t kMaxTextBytes = 8192;

    // The text of key in the current language, else key + "[" + code + "] No Text defined".
    // The reference stays valid until the language changes or the table is rebuilt.
    static const std::string& GetText(std::string_view key);

    // A text with a count in it, in the form the current language's plural rules give that
    // count: key + "_" + the category ("find_words_few"), else key + "_other", with "{n}"
    // replaced by the count.
    static std::string PluralText(std::string_view key, long long count);
    // The language's BCP 47 tag for the plural rules ("EG" is "ar", "AL" "de").
    static std::string_view LanguageTag(std::string_view language);

    // A different code rebuilds the table at once; the current code does nothing.
    static void SetLanguage(std::string_view language);
    static const std::string& GetLanguage();
    static const std::string& Language();

    // The table, built first if it is empty.
    static const Table& Content();
    static const Table& GetContent();

    // Rebuilds the table from the "Localization" resource for the current language.
    static void CreateContent();
    // Adds the "TextKey" children of container for the current language.
    static void AddContent(pugi::xml_node container);

    // Texts that come with a part of the game rather than in the resource: xml is one
    // element (<Texts>) of "TextKey" children written as in the resource, every language
    // inside each. They join the table now and whenever it is rebuilt; a key the resource
    // or another owner has too reads as found multiple times. Adding under an owner again
    // replaces its texts. False, with the reason in *error, when xml is no such element.
    static bool AddTexts(std::string_view owner, std::string_view xml, std::string* error = nullptr);
    // Drops the owner's texts and rebuilds the table (which invalidates every reference
    // GetText handed out).
    static void RemoveTexts(std::string_view owner);
    // The language codes the table holds texts in: those of its first key, in file order.
    static std::vector<std::string> Languages();

    // Back to the start-up state: "EN", empty table, no added texts, no remembered load
    // failure.
    static void ResetForTests();

private:
    // Reads the "Localization" resource into the table (the first part of CreateContent).
    static void LoadResource();
};

}  // namespace game
