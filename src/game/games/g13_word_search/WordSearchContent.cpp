#include "game/games/g13_word_search/WordSearchContent.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "game/core/SystemLanguage.h"
#include "game/games/g13_word_search/BoardCreator.h"
#include "game/games/g13_word_search/CategoryWords.h"

namespace game::wordsearch {

namespace {
constexpr const char* kFallbackLanguage = "en";

// Where a cell is a syllable (kana, akshara) or a word in itself (a Han character), two
// cells make a word as long to find as a word of four or five letters elsewhere, and the
// commonest words of the language are that long.
bool CountsSyllables(const std::string& language) { return language == "ja" || language == "ch" || language == "in"; }

std::string WordsPath(const std::string& language, const std::string& name) { return "words/" + language + "/" + name; }
}  // namespace

const std::vector<std::string>& WordSearchContent::CategoryNames() {
    // Entry 0 is the category a game plays; every one is checked when a game starts.
    static const std::vector<std::string> names{"animals", "fruit", "countries", "colours", "jobs", "sports"};
    return names;
}

WordSearchContent WordSearchContent::Load(const std::string& requested) {
    WordSearchContent content;
    // Entry 1 is played: timed, so that the bar gives the points and the clock can end a
    // survival run. The untimed entry stays for a relaxed mode.
    content.modeInfos = {
        {"Relaxed", SortType::Alphabetical, false, false},
        {"Timed", SortType::Alphabetical, true, false},
    };
    // Sized so that a practised player finds every word well inside the time, and the
    // grid's cells stay large enough for a finger at 1280 x 720. The bonus per word is
    // below the time a word usually takes, so the bar (and the points) still tell a quick
    // player from a slow one.
    content.difficultyInfos = {
        {"Easy", 8, 8, 5, 6, 90, 5},
        {"Normal", 10, 10, 7, 8, 120, 5},
        {"Hard", 12, 12, 9, 10, 150, 5},
    };

    // The folder of a language is its code in lower case ("EN" -> words/en).
    std::string language;
    for (char c : requested) language.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    const std::filesystem::path own = std::filesystem::path(engine::Resources::AssetRoot()) / "words" / language / "alphabet.txt";
    std::error_code error;
    if (language.empty() || !std::filesystem::exists(own, error)) language = kFallbackLanguage;
    content.language = language;
    if (CountsSyllables(language)) content.minWordLength = 2;
    std::string code = language;
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    content.rightToLeft = IsRightToLeft(code);

    if (auto alphabet = engine::Resources::LoadText(WordsPath(language, "alphabet"))) {
        std::string letters = *alphabet;
        std::erase(letters, '\n');
        std::erase(letters, '\r');
        content.fillerAlphabet = FromUtf8(letters);
        // A space is what the board calls an empty cell, and a control character shows
        // nothing: as fillers, either would leave a hole in the grid.
        const size_t before = content.fillerAlphabet.size();
        std::erase_if(content.fillerAlphabet, [](char16_t c) {
            return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
                   c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == BoardCreator::kBlank;
        });
        if (content.fillerAlphabet.size() != before) {
            engine::Log::Warning("[WordSearchController] The filler alphabet of " + language +
                                 " holds spaces or control characters; they are left out");
        }
    }
    if (content.fillerAlphabet.empty()) content.fillerAlphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";

    if (auto filter = engine::Resources::LoadText(WordsPath(language, "filter"))) {
        for (Word& w : CategoryWords::SplitLines(*filter)) {
            if (!w.empty()) content.filterWords.push_back(std::move(w));
        }
    }
    for (const std::string& name : CategoryNames()) {
        CategoryInfo info;
        info.categoryName = name;
        if (auto words = engine::Resources::LoadText(WordsPath(language, name))) info.wordsFile = *words;
        else engine::Log::Warning("[WordSearchController] No word file for the category " + name + " in " + language);
        content.categoryInfos.push_back(std::move(info));
    }
    return content;
}

}  // namespace game::wordsearch
