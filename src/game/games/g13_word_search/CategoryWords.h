#pragma once
// The category word files and the choice of a board's words. A usable word has at least 3
// cells (2 in a language whose cell is a syllable or a word in itself), at most the
// longest any difficulty allows, no space, no filter word inside (read either way, cell by
// cell), and is the last of its equal copies in its file. The choice favours short words:
// the words are banded by length in cells, and each pass over the bands takes more from
// the shorter.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/games/g13_word_search/WordSearchData.h"

namespace game::wordsearch {

class CategoryWords {
public:
    static constexpr int kWordLengthChoiceDivider = 3;
    static constexpr int kMinWordLength = 3;

    // The file split at every line feed, carriage returns removed; a final line feed
    // leaves a final empty line.
    static std::vector<Word> SplitLines(const std::string& utf8);

    // The usable words of one file, in file order, with a warning for each dropped line.
    static std::vector<Word> UsableWords(const std::string& categoryName, const std::string& wordsFile, int maxLength,
                                         const std::vector<Word>& filterWords, int minLength = kMinWordLength);
    // Every category's usable words by name; maxLength is the longest maxWordLength.
    static std::map<std::string, std::vector<Word>> Load(const std::vector<CategoryInfo>& categories,
                                                         const std::vector<DifficultyInfo>& difficulties,
                                                         const std::vector<Word>& filterWords,
                                                         int minLength = kMinWordLength);

    // draw(n): an integer uniformly from 0 to n - 1.
    using Draw = std::function<int(int)>;
    static std::vector<Word> ChooseWords(const std::vector<Word>& categoryWords, int maxWordLength, int maxWords,
                                         const Draw& draw, int divider = kWordLengthChoiceDivider);
};

}  // namespace game::wordsearch
