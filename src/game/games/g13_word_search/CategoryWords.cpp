#include "game/games/g13_word_search/CategoryWords.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game::wordsearch {

std::vector<Word> CategoryWords::SplitLines(const std::string& utf8) {
    std::vector<Word> lines;
    std::string line;
    auto push = [&] {
        std::erase(line, '\r');
        lines.push_back(FromUtf8(line));
        line.clear();
    };
    for (char c : utf8) {
        if (c == '\n') push();
        else line.push_back(c);
    }
    push();
    return lines;
}

std::vector<Word> CategoryWords::UsableWords(const std::string& categoryName, const std::string& wordsFile, int maxLength,
                                             const std::vector<Word>& filterWords) {
    std::vector<Word> lines = SplitLines(wordsFile);
    std::vector<Word> kept;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Word& w = lines[i];
        const bool later = std::find(lines.begin() + static_cast<long>(i) + 1, lines.end(), w) != lines.end();
        const int length = static_cast<int>(w.size());
        if (later || length < 3 || length > maxLength || w.find(u' ') != Word::npos) {
            engine::Log::Warning("[WordSearchController] A category word is invalid and will not be used. Category: " +
                                 categoryName + ", Word: " + ToUtf8(w));
            continue;
        }
        auto filter = std::find_if(filterWords.begin(), filterWords.end(),
                                   [&](const Word& f) { return w.find(f) != Word::npos; });
        // A filter word that the word holds backwards stops it just as surely: the board
        // reads every line both ways, so such a word could never be placed.
        if (filter == filterWords.end()) {
            const Word reversed(w.rbegin(), w.rend());
            filter = std::find_if(filterWords.begin(), filterWords.end(),
                                  [&](const Word& f) { return reversed.find(f) != Word::npos; });
        }
        if (filter != filterWords.end()) {
            engine::Log::Warning(
                "[WordSearchController] A category word contains a filter word, it cannot be placed on a board. Category: " +
                categoryName + ", Word: " + ToUtf8(w) + ", Filter Word: " + ToUtf8(*filter));
            continue;
        }
        kept.push_back(w);
    }
    return kept;
}

std::map<std::string, std::vector<Word>> CategoryWords::Load(const std::vector<CategoryInfo>& categories,
                                                             const std::vector<DifficultyInfo>& difficulties,
                                                             const std::vector<Word>& filterWords) {
    int maxLength = 0;
    for (const DifficultyInfo& d : difficulties) maxLength = std::max(maxLength, d.maxWordLength);
    std::map<std::string, std::vector<Word>> all;
    for (const CategoryInfo& c : categories) {
        all[c.categoryName] = UsableWords(c.categoryName, c.wordsFile, maxLength, filterWords);
    }
    return all;
}

std::vector<Word> CategoryWords::ChooseWords(const std::vector<Word>& categoryWords, int maxWordLength, int maxWords,
                                             const Draw& draw, int divider) {
    std::vector<Word> pool = categoryWords;
    std::stable_sort(pool.begin(), pool.end(), [](const Word& a, const Word& b) { return a.size() > b.size(); });
    std::erase_if(pool, [&](const Word& w) { return static_cast<int>(w.size()) > maxWordLength; });

    std::vector<Word> chosen;
    auto take = [&](std::vector<Word>& from) {
        const int i = draw(static_cast<int>(from.size()));
        chosen.push_back(from[i]);
        from.erase(from.begin() + i);
    };
    if (divider < 1) {
        while (!pool.empty() && static_cast<int>(chosen.size()) < maxWords) take(pool);
        return chosen;
    }

    std::vector<std::vector<Word>> bands;
    for (const Word& w : pool) {
        if (bands.empty() || bands.back().front().size() != w.size()) bands.emplace_back();
        bands.back().push_back(w);
    }
    const int bandCount = static_cast<int>(bands.size());
    const int per = bandCount / divider;
    int count = 0;
    while (count < maxWords) {
        int empty = 0;
        for (int i = 0; i < bandCount; ++i) {
            if (bands[i].empty()) {
                ++empty;
                continue;
            }
            const int takeCount = per < 1 ? 1 : i / per + 1;
            for (int k = 0; k < takeCount && !bands[i].empty(); ++k) {
                take(bands[i]);
                if (++count >= maxWords) return chosen;
            }
        }
        if (empty == bandCount) break;
    }
    return chosen;
}

}  // namespace game::wordsearch
