#pragma once
// What the word search plays: its mode and difficulty records and, for the language being
// played, its category word files, filter words and filler alphabet, read from
// assets/words/<language>/, with how its words are counted and which way its grid reads.
// A language without its own folder plays the English board.
#include <string>
#include <vector>

#include "game/games/g13_word_search/WordSearchData.h"

namespace game::wordsearch {

struct WordSearchContent {
    std::vector<ModeInfo> modeInfos;
    std::vector<DifficultyInfo> difficultyInfos;
    std::vector<CategoryInfo> categoryInfos;
    std::vector<Word> filterWords;
    Word fillerAlphabet;
    std::string language;  // the folder the words came from
    int minWordLength = 3;  // in cells
    bool rightToLeft = false;

    static const std::vector<std::string>& CategoryNames();
    // The records and the words of language (a game language code such as "en").
    static WordSearchContent Load(const std::string& language);
};

}  // namespace game::wordsearch
