#pragma once
// The plain records the word search passes between its parts: cells, placements, boards,
// the generator's input and the mode, difficulty and category records of the template.
// Words are UTF-16, compared exactly. A cell holds one character as a reader sees it (a
// letter, a kana, a Han character, an Arabic letter, a Devanagari akshara), so a word's
// length is its count of cells; a space marks an empty cell while a board is built, so no
// word may hold one.
#include <cstdint>
#include <string>
#include <vector>

namespace game::wordsearch {

using Word = std::u16string;
// One cell's text: one user-perceived character, one or more code units.
using Cell = Word;

struct Position {
    int row = 0;  // 0 = top
    int col = 0;  // 0 = left
    Position() = default;
    Position(int r, int c) : row(r), col(c) {}
    bool operator==(const Position&) const = default;
};

// Character k of word lies at startingPosition + k × (verticalDirection, horizontalDirection).
struct WordPlacement {
    Word word;
    Position startingPosition;
    int verticalDirection = 0;
    int horizontalDirection = 0;
};

struct Board {
    int rowCount = 0;
    int columnCount = 0;
    std::vector<Word> usedWords;
    std::vector<std::vector<Cell>> boardCharacters;  // [row][column]
    std::vector<WordPlacement> wordPlacements;
};

struct BoardConfig {
    int rowCount = 0;
    int columnCount = 0;
    std::vector<Word> words;  // sorted in place by the generator
    std::vector<Word> filterWords;
    Word fillerAlphabet = u"abcdefghijklmnopqrstuvwxyz";
    int64_t timeBudgetMs = 2000;
};

enum class SortType : int32_t { Random = 0, Alphabetical = 1, Length = 2 };

struct ModeInfo {
    std::string modeName;
    SortType sortType = SortType::Random;
    bool isTimed = false;
    bool isSequential = false;
};

struct DifficultyInfo {
    std::string difficultyName;
    int boardRowCount = 0;
    int boardColumnCount = 0;
    int maxWords = 0;
    int maxWordLength = 0;
    float timedModeStartTime = 0;
    float timedModeFoundBonus = 0;
};

struct CategoryInfo {
    std::string categoryName;  // key of its words; unique among the categories
    std::string wordsFile;  // the file's whole text, UTF-8
};

enum class BoardState : int32_t { None = 0, Generating = 1, BoardActive = 2, Completed = 3, TimesUp = 4 };

// The eight (vertical, horizontal) steps in the order the generator lists them.
struct Direction {
    int vertical;
    int horizontal;
};
inline std::vector<Direction> DirectionList() {
    return {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}};
}

// UTF-8 files and labels, UTF-16 letters on the board.
Word FromUtf8(const std::string& utf8);
std::string ToUtf8(const Word& word);
// A word as the cells it takes, in reading order, and the cells joined again.
std::vector<Cell> SplitCells(const Word& word);
Word JoinCells(const std::vector<Cell>& cells);
int CellCount(const Word& word);
// A word as the grid and the list show it: Latin, Greek and Cyrillic letters upper-cased.
Word UpperCase(const Word& word);

}  // namespace game::wordsearch
