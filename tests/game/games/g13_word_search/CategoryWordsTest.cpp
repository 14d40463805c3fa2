// Reading a category's word file, and choosing a board's words by length bands.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/games/g13_word_search/CategoryWords.h"
#include "LogLines.h"

namespace {

using game::wordsearch::CategoryWords;
using game::wordsearch::FromUtf8;
using game::wordsearch::Word;
using wordsearchtest::LogLines;

std::vector<Word> W(std::initializer_list<const char*> words) {
    std::vector<Word> out;
    for (const char* w : words) out.push_back(FromUtf8(w));
    return out;
}

TEST(CategoryWordsTest, SplitsAtLineFeedsDropsCarriageReturnsAndKeepsTheFinalEmptyLine) {
    EXPECT_EQ(CategoryWords::SplitLines("CAT\r\nDOG\r\n"), W({"CAT", "DOG", ""}));
    EXPECT_EQ(CategoryWords::SplitLines("CAT"), W({"CAT"}));
    EXPECT_EQ(CategoryWords::SplitLines("A\r\rB\n\nC"), W({"AB", "", "C"}));
    EXPECT_EQ(CategoryWords::SplitLines("ÑANDÚ"), (std::vector<Word>{u"ÑANDÚ"}));
}

TEST(CategoryWordsTest, DropsShortLongSpacedAndEarlierDuplicateLinesAndWordsHoldingAFilterWord) {
    LogLines log;
    const std::string file = "LION\r\nOX\nSEA LION\nTIGER\nLION\nHIPPOPOTAMUS\nBADASS\nCLASSHAT\nZEBRA\n";
    const std::vector<Word> words = CategoryWords::UsableWords("animals", file, 10, W({"HAT", "ASS"}));
    // The later LION stays, in its place.
    EXPECT_EQ(words, W({"TIGER", "LION", "ZEBRA"}));

    const std::vector<std::string> invalid = log.With("A category word is invalid and will not be used.");
    ASSERT_EQ(invalid.size(), 5u);
    const char* expected[] = {"Word: LION", "Word: OX", "Word: SEA LION", "Word: HIPPOPOTAMUS", "Word: "};
    for (std::size_t i = 0; i < invalid.size(); ++i) {
        EXPECT_NE(invalid[i].find(std::string("[WordSearchController] A category word is invalid and will not be used. "
                                              "Category: animals, ") + expected[i]),
                  std::string::npos)
            << invalid[i];
    }
    const std::vector<std::string> filtered = log.With("contains a filter word");
    ASSERT_EQ(filtered.size(), 2u);
    EXPECT_NE(filtered[0].find("Category: animals, Word: BADASS, Filter Word: ASS"), std::string::npos) << filtered[0];
    // Holding both, the word is reported once, naming the filter word listed first.
    EXPECT_NE(filtered[1].find("Word: CLASSHAT, Filter Word: HAT"), std::string::npos) << filtered[1];
}

TEST(CategoryWordsTest, AWordHoldingAFilterWordBackwardsIsDroppedToo) {
    // SSALC can never be placed: every line of the board is read both ways.
    LogLines log;
    EXPECT_EQ(CategoryWords::UsableWords("c", "SSALC\nCLAMP\nMASS", 10, W({"ASS", "PMA"})), W({}));
    const std::vector<std::string> filtered = log.With("contains a filter word");
    ASSERT_EQ(filtered.size(), 3u);
    EXPECT_NE(filtered[0].find("Word: SSALC, Filter Word: ASS"), std::string::npos) << filtered[0];
    EXPECT_NE(filtered[1].find("Word: CLAMP, Filter Word: PMA"), std::string::npos) << filtered[1];
    // Forwards first: MASS names ASS, not the backwards match.
    EXPECT_NE(filtered[2].find("Word: MASS, Filter Word: ASS"), std::string::npos) << filtered[2];
}

TEST(CategoryWordsTest, LoadingBoundsTheLengthByTheLongestDifficulty) {
    LogLines log;
    std::vector<game::wordsearch::CategoryInfo> categories{{"a", "ELEPHANT\nCAT"}, {"b", "DOG"}};
    std::vector<game::wordsearch::DifficultyInfo> difficulties(2);
    difficulties[0].maxWordLength = 5;
    difficulties[1].maxWordLength = 8;
    auto all = CategoryWords::Load(categories, difficulties, {});
    EXPECT_EQ(all["a"], W({"ELEPHANT", "CAT"}));
    EXPECT_EQ(all["b"], W({"DOG"}));
    difficulties.pop_back();
    EXPECT_EQ(CategoryWords::Load(categories, difficulties, {})["a"], W({"CAT"}));
}

// Plenty of words of each length from 8 down to 3, named by length and index.
std::vector<Word> Banded(int perLength) {
    std::vector<Word> out;
    for (int len = 3; len <= 8; ++len) {
        for (int i = 0; i < perLength; ++i) {
            Word w(len, u'A' + len);
            w[0] = static_cast<char16_t>(u'a' + i);
            out.push_back(w);
        }
    }
    return out;
}

std::vector<int> Lengths(const std::vector<Word>& words) {
    std::vector<int> out;
    for (const Word& w : words) out.push_back(static_cast<int>(w.size()));
    return out;
}

TEST(CategoryWordsTest, ChoosesLongWordsSparinglyAndShortOnesOften) {
    const auto first = [](int) { return 0; };
    const std::vector<Word> pool = Banded(10);
    // Six bands, per = 2: one pass takes 1, 1, 2, 2, 3, 3 words from the longest band down.
    EXPECT_EQ(Lengths(CategoryWords::ChooseWords(pool, 8, 5, first)), (std::vector<int>{8, 7, 6, 6, 5}));
    EXPECT_EQ(Lengths(CategoryWords::ChooseWords(pool, 8, 14, first)),
              (std::vector<int>{8, 7, 6, 6, 5, 5, 4, 4, 4, 3, 3, 3, 8, 7}));
    // A shorter limit drops the longer bands from this board only.
    EXPECT_EQ(Lengths(CategoryWords::ChooseWords(pool, 5, 4, first)), (std::vector<int>{5, 4, 4, 3}));
    // Two bands: per = 0, one word from each on every pass.
    EXPECT_EQ(Lengths(CategoryWords::ChooseWords(W({"ABCD", "EFGH", "IJK", "LMN", "OPQ"}), 10, 4, first)),
              (std::vector<int>{4, 3, 4, 3}));
    // Fewer usable words than asked: all of them, each once.
    std::vector<Word> few = CategoryWords::ChooseWords(W({"CAT", "DOG", "HORSE"}), 10, 9, first);
    std::sort(few.begin(), few.end());
    EXPECT_EQ(few, W({"CAT", "DOG", "HORSE"}));
    EXPECT_TRUE(CategoryWords::ChooseWords({}, 10, 5, first).empty());
    // Below 1, the divider turns banding off: plain draws from the whole pool.
    EXPECT_EQ(Lengths(CategoryWords::ChooseWords(pool, 8, 3, first, 0)), (std::vector<int>{8, 8, 8}));
}

TEST(CategoryWordsTest, TheDrawPicksWithinABand) {
    // Always the last word left: the band's order is reversed.
    const auto last = [](int n) { return n - 1; };
    const std::vector<Word> chosen = CategoryWords::ChooseWords(W({"AAAA", "BBBB", "CCC"}), 10, 3, last);
    EXPECT_EQ(chosen, W({"BBBB", "CCC", "AAAA"}));
}

}  // namespace
