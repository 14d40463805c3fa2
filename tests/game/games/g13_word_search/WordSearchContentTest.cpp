// The shipped word files of every language: enough usable words in every category, cells
// the filler alphabet also draws (so that fillers do not give a word away), each in the
// script its language is written in, and a board that can always be filled.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/Resources.h"
#include "game/games/g13_word_search/BoardCreator.h"
#include "game/games/g13_word_search/CategoryWords.h"
#include "game/games/g13_word_search/WordSearchContent.h"
#include "LogLines.h"

namespace {

using namespace game::wordsearch;

bool IsKana(char16_t c) { return (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC; }
bool IsHan(char16_t c) { return c >= 0x4E00 && c <= 0x9FFF; }
bool IsArabicLetter(char16_t c) { return c >= 0x0621 && c <= 0x064A && c != 0x0640; }
bool IsDevanagari(char16_t c) { return c >= 0x0900 && c <= 0x097F; }
// A Devanagari cell is one akshara: it opens with a letter, never with a sign.
bool IsAkshara(const Cell& c) {
    return std::all_of(c.begin(), c.end(), IsDevanagari) && ((c[0] >= 0x0904 && c[0] <= 0x0939) || c[0] == 0x0950 ||
                                                             (c[0] >= 0x0958 && c[0] <= 0x0961) || c[0] >= 0x0972);
}

struct Language {
    const char* code;
    int minWordLength, maxWordLength;  // in cells
    std::function<bool(const Cell&)> cellOfItsScript;  // none: any
};

// The folders shipped, by the game's language codes (a new folder goes here too).
const Language kLanguages[] = {
    {"EN", 3, 10, {}}, {"ES", 3, 10, {}}, {"CAT", 3, 10, {}}, {"FR", 3, 10, {}}, {"IT", 3, 10, {}},
    {"PT", 3, 10, {}}, {"AL", 3, 10, {}}, {"TU", 3, 10, {}}, {"IND", 3, 10, {}}, {"RU", 3, 10, {}},
    // Japanese in single kana, hiragana or katakana as the word is written.
    {"JA", 2, 10, [](const Cell& c) { return c.size() == 1 && IsKana(c[0]); }},
    // Chinese words of 2 to 4 characters.
    {"CH", 2, 4, [](const Cell& c) { return c.size() == 1 && IsHan(c[0]); }},
    // Arabic letters with no vowel marks: each cell shows its letter alone.
    {"EG", 3, 10, [](const Cell& c) { return c.size() == 1 && IsArabicLetter(c[0]); }},
    // Hindi by akshara.
    {"IN", 2, 10, IsAkshara},
};

TEST(WordSearchContentTest, EveryLanguageHasSixCategoriesOfAtLeastSixtyCleanWordsInItsOwnScript) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        wordsearchtest::LogLines log;
        const WordSearchContent content = WordSearchContent::Load(language.code);
        std::string folder;
        for (const char* c = language.code; *c; ++c) folder.push_back(static_cast<char>(std::tolower(*c)));
        EXPECT_EQ(content.language, folder) << "its own folder, not the English one";
        EXPECT_EQ(content.minWordLength, language.minWordLength);
        EXPECT_EQ(content.rightToLeft, folder == "eg");
        ASSERT_EQ(content.categoryInfos.size(), 6u);
        EXPECT_FALSE(content.filterWords.empty());
        ASSERT_FALSE(content.fillerAlphabet.empty());
        const std::vector<Cell> filler = SplitCells(content.fillerAlphabet);
        if (language.cellOfItsScript) {
            for (const Cell& c : filler) EXPECT_TRUE(language.cellOfItsScript(c)) << "filler " << ToUtf8(c);
        }
        int maxLength = 0;
        for (const DifficultyInfo& d : content.difficultyInfos) maxLength = std::max(maxLength, d.maxWordLength);
        for (const CategoryInfo& c : content.categoryInfos) {
            const std::vector<Word> words =
                CategoryWords::UsableWords(c.categoryName, c.wordsFile, maxLength, content.filterWords, content.minWordLength);
            EXPECT_GE(words.size(), 60u) << c.categoryName;
            for (const Word& w : words) {
                const std::vector<Cell> cells = SplitCells(w);
                EXPECT_LE(static_cast<int>(cells.size()), language.maxWordLength) << ToUtf8(w);
                for (const Cell& cell : cells) {
                    EXPECT_NE(std::find(filler.begin(), filler.end(), cell), filler.end())
                        << c.categoryName << ": " << ToUtf8(w) << " has a cell the fillers never use: " << ToUtf8(cell);
                    if (language.cellOfItsScript) {
                        EXPECT_TRUE(language.cellOfItsScript(cell)) << c.categoryName << ": " << ToUtf8(w) << ", " << ToUtf8(cell);
                    }
                }
            }
        }
        // Every line of every file is a usable word.
        EXPECT_TRUE(log.With("[WordSearchController]").empty()) << log.With("[WordSearchController]").front();
    }
}

TEST(WordSearchContentTest, ALanguageWithoutItsOwnWordsPlaysTheEnglishBoard) {
    for (const char* code : {"DE", "", "XX"}) {
        EXPECT_EQ(WordSearchContent::Load(code).language, "en") << code;
    }
}

// A space is an empty cell to the board, and a control character shows nothing: neither
// may fill a cell, whatever an alphabet file holds.
TEST(WordSearchContentTest, SpacesAndControlsInAnAlphabetFileNeverBecomeFillers) {
    const std::string previousRoot = engine::Resources::AssetRoot();
    const auto root = std::filesystem::temp_directory_path() / ("cogniflux-alphabet-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "words" / "zz");
    std::ofstream(root / "words" / "zz" / "alphabet.txt") << "A B\tC\x01 \xC2\xA0\xE3\x80\x80\n";
    std::ofstream(root / "words" / "zz" / "animals.txt") << "CAB\nBAC\n";
    engine::Resources::SetAssetRoot(root.string());
    wordsearchtest::LogLines log;
    WordSearchContent content = WordSearchContent::Load("zz");
    engine::Resources::SetAssetRoot(previousRoot);
    std::filesystem::remove_all(root);
    EXPECT_EQ(ToUtf8(content.fillerAlphabet), "ABC");
    EXPECT_FALSE(log.With("holds spaces or control characters").empty());

    BoardConfig config;
    config.rowCount = config.columnCount = 8;
    config.words = {u"CAB"};
    config.fillerAlphabet = content.fillerAlphabet;
    const auto board = BoardCreator::Generate(config, 7);
    ASSERT_TRUE(board);
    for (const auto& row : board->boardCharacters) {
        for (const Cell& c : row) EXPECT_NE(c, Cell(1, BoardCreator::kBlank));
    }
}

TEST(WordSearchContentTest, TheHardestBoardOfEveryLanguageFillsWithoutAFilterWord) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        const WordSearchContent content = WordSearchContent::Load(language.code);
        const DifficultyInfo& hard = content.difficultyInfos.back();
        auto all = CategoryWords::Load(content.categoryInfos, content.difficultyInfos, content.filterWords, content.minWordLength);
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            BoardConfig config;
            config.rowCount = hard.boardRowCount;
            config.columnCount = hard.boardColumnCount;
            const std::string& category = content.categoryInfos[seed % 6].categoryName;
            uint64_t pick = seed;
            config.words = CategoryWords::ChooseWords(all[category], hard.maxWordLength, hard.maxWords, [&](int n) {
                pick = pick * 6364136223846793005ULL + 1442695040888963407ULL;
                return static_cast<int>((pick >> 33) % static_cast<uint64_t>(n));
            });
            config.filterWords = content.filterWords;
            config.fillerAlphabet = content.fillerAlphabet;
            std::optional<Board> board = BoardCreator::Generate(config, seed);
            ASSERT_TRUE(board) << category;
            EXPECT_EQ(board->usedWords.size(), static_cast<std::size_t>(hard.maxWords)) << category;
        }
    }
}

}  // namespace
