/*
 * Turns category word files into lists of playable words, and draws a board's words from such a
 * list. Load finds the longest length that the difficulties allow and passes each category's file
 * through UsableWords, which splits it with SplitLines and drops the lines that fail a check.
 * ChooseWords is a separate step on a finished list and takes its random numbers from the caller.
 * Nothing is kept between calls, and lengths are counted in cells, not in UTF-16 units.
 */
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
    // The last line has no line feed to trigger its push. Empty input therefore gives one empty
    // line, not an empty list.
    push();
    return lines;
}

namespace {
// Cells are compared whole, so a part cannot match half of one. An empty part is refused first,
// because std::search finds it at the start of every word.
bool HoldsCells(const std::vector<Cell>& word, const std::vector<Cell>& part) {
    return !part.empty() && std::search(word.begin(), word.end(), part.begin(), part.end()) != word.end();
}
}  // namespace

std::vector<Word> CategoryWords::UsableWords(const std::string& categoryName, const std::string& wordsFile, int maxLength,
                                             const std::vector<Word>& filterWords, int minLength) {
    std::vector<Word> lines = SplitLines(wordsFile);
    std::vector<std::vector<Cell>> filterCells;
    for (const Word& f : filterWords) filterCells.push_back(SplitCells(f));
    std::vector<Word> kept;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Word& w = lines[i];
        // Looking only at what follows keeps the last copy: from A, B, A the result is B, A.
        const bool later = std::find(lines.begin() + static_cast<long>(i) + 1, lines.end(), w) != lines.end();
        std::vector<Cell> cells = SplitCells(w);
        const int length = static_cast<int>(cells.size());
        if (later || length < minLength || length > maxLength || w.find(u' ') != Word::npos) {
            engine::Log::Warning("[WordSearchController] A category word is invalid and will not be used. Category: " +
                                 categoryName + ", Word: " + ToUtf8(w));
            continue;
        }
        // Gives the index of the first filter word found, or -1, so that the warning can name it.
        auto holds = [&](const std::vector<Cell>& in) {
            for (std::size_t k = 0; k < filterCells.size(); ++k) {
                if (HoldsCells(in, filterCells[k])) return static_cast<long>(k);
            }
            return -1L;
        };
        long filter = holds(cells);
        // A filter word that the word holds backwards stops it just as surely: the board
        // reads every line both ways, so such a word could never be placed.
        if (filter < 0) {
            std::reverse(cells.begin(), cells.end());
            filter = holds(cells);
        }
        if (filter >= 0) {
            engine::Log::Warning(
                "[WordSearchController] A category word contains a filter word, it cannot be placed on a board. Category: " +
                categoryName + ", Word: " + ToUtf8(w) + ", Filter Word: " + ToUtf8(filterWords[filter]));
            continue;
        }
        // Only the cells were reversed for the second check; the word itself goes out as the file
        // spells it.
        kept.push_back(w);
    }
    return kept;
}

std::map<std::string, std::vector<Word>> CategoryWords::Load(const std::vector<CategoryInfo>& categories,
                                                             const std::vector<DifficultyInfo>& difficulties,
                                                             const std::vector<Word>& filterWords, int minLength) {
    // With no difficulties the limit stays 0, and every word that has a cell is too long.
    int maxLength = 0;
    for (const DifficultyInfo& d : difficulties) maxLength = std::max(maxLength, d.maxWordLength);
    std::map<std::string, std::vector<Word>> all;
    for (const CategoryInfo& c : categories) {
        all[c.categoryName] = UsableWords(c.categoryName, c.wordsFile, maxLength, filterWords, minLength);
    }
    return all;
}

std::vector<Word> CategoryWords::ChooseWords(const std::vector<Word>& categoryWords, int maxWordLength, int maxWords,
                                             const Draw& draw, int divider) {
    // Each word with its length in cells, longest first.
    std::vector<std::pair<int, Word>> sized;
    for (const Word& w : categoryWords) sized.emplace_back(CellCount(w), w);
    std::stable_sort(sized.begin(), sized.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::erase_if(sized, [&](const auto& w) { return w.first > maxWordLength; });
    std::vector<Word> pool;
    // Only the words are moved out. Their lengths stay in sized under the same indexes as in pool,
    // and the banding below reads them there.
    for (auto& w : sized) pool.push_back(std::move(w.second));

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
    for (std::size_t i = 0; i < pool.size(); ++i) {
        // The list is sorted by length, so a change from the previous length is enough to open a
        // new band. Band 0 holds the longest words.
        if (i == 0 || sized[i - 1].first != sized[i].first) bands.emplace_back();
        bands.back().push_back(pool[i]);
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
            // With six bands and a divider of 3, per is 2 and one pass takes 1, 1, 2, 2, 3 and 3
            // words, longest band to shortest. With fewer bands than the divider, per is 0 and
            // each band gives one word.
            const int takeCount = per < 1 ? 1 : i / per + 1;
            for (int k = 0; k < takeCount && !bands[i].empty(); ++k) {
                take(bands[i]);
                if (++count >= maxWords) return chosen;
            }
        }
        // A pass that found every band empty ends the choice with fewer than maxWords; with no
        // bands that is the first pass.
        if (empty == bandCount) break;
    }
    return chosen;
}

}  // namespace game::wordsearch
