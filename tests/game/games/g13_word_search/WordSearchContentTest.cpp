// The shipped word files of every language: enough usable words in every category, letters
// the filler alphabet also draws (so that fillers do not give a word away), and a board
// that can always be filled.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Resources.h"
#include "game/games/g13_word_search/BoardCreator.h"
#include "game/games/g13_word_search/CategoryWords.h"
#include "game/games/g13_word_search/WordSearchContent.h"
#include "LogLines.h"

namespace {

using namespace game::wordsearch;

// The folders shipped, by the game's language codes (a new folder goes here too).
const char* const kLanguages[] = {"EN", "ES", "CAT", "FR", "IT", "PT", "AL", "TU", "IND", "RU"};

TEST(WordSearchContentTest, EveryLanguageHasSixCategoriesOfAtLeastSixtyCleanWords) {
    for (const char* code : kLanguages) {
        SCOPED_TRACE(code);
        wordsearchtest::LogLines log;
        const WordSearchContent content = WordSearchContent::Load(code);
        std::string folder;
        for (const char* c = code; *c; ++c) folder.push_back(static_cast<char>(std::tolower(*c)));
        EXPECT_EQ(content.language, folder) << "its own folder, not the English one";
        ASSERT_EQ(content.categoryInfos.size(), 6u);
        EXPECT_FALSE(content.filterWords.empty());
        ASSERT_FALSE(content.fillerAlphabet.empty());
        int maxLength = 0;
        for (const DifficultyInfo& d : content.difficultyInfos) maxLength = std::max(maxLength, d.maxWordLength);
        for (const CategoryInfo& c : content.categoryInfos) {
            const std::vector<Word> words = CategoryWords::UsableWords(c.categoryName, c.wordsFile, maxLength, content.filterWords);
            EXPECT_GE(words.size(), 60u) << c.categoryName;
            for (const Word& w : words) {
                for (char16_t ch : w) {
                    EXPECT_NE(content.fillerAlphabet.find(ch), Word::npos)
                        << c.categoryName << ": " << ToUtf8(w) << " has a letter the fillers never use";
                }
            }
        }
        // Every line of every file is a usable word.
        EXPECT_TRUE(log.With("[WordSearchController]").empty()) << log.With("[WordSearchController]").front();
    }
}

TEST(WordSearchContentTest, ALanguageWithoutItsOwnWordsPlaysTheEnglishBoard) {
    for (const char* code : {"EG", "IN", "JA", "CH", "", "XX"}) {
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
    for (const char* code : kLanguages) {
        SCOPED_TRACE(code);
        const WordSearchContent content = WordSearchContent::Load(code);
        const DifficultyInfo& hard = content.difficultyInfos.back();
        auto all = CategoryWords::Load(content.categoryInfos, content.difficultyInfos, content.filterWords);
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
