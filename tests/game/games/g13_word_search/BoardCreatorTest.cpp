// The board generator: its boards keep their invariants, no filter word can ever be read
// on them, and the cases where it must give up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/games/g13_word_search/BoardCreator.h"
#include "game/games/g13_word_search/CellSymbols.h"
#include "game/games/g13_word_search/PlacementSearch.h"
#include "game/games/g13_word_search/SymbolGrid.h"
#include "LogLines.h"

namespace {

using namespace game::wordsearch;

BoardConfig Config(int rows, int cols, std::vector<Word> words, std::vector<Word> filter = {},
                   Word letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ") {
    BoardConfig c;
    c.rowCount = rows;
    c.columnCount = cols;
    c.words = std::move(words);
    c.filterWords = std::move(filter);
    c.fillerAlphabet = std::move(letters);
    c.timeBudgetMs = 50;
    return c;
}

// Every run of cells along each of the eight directions, read independently of the
// generator's own check.
bool Readable(const Board& b, const Word& word) {
    const std::vector<Cell> w = SplitCells(word);
    const int n = static_cast<int>(w.size());
    for (int r = 0; r < b.rowCount; ++r) {
        for (int c = 0; c < b.columnCount; ++c) {
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    if (dr == 0 && dc == 0) continue;
                    int k = 0;
                    for (; k < n; ++k) {
                        const int rr = r + k * dr, cc = c + k * dc;
                        if (rr < 0 || rr >= b.rowCount || cc < 0 || cc >= b.columnCount || b.boardCharacters[rr][cc] != w[k]) break;
                    }
                    if (k == n) return true;
                }
            }
        }
    }
    return false;
}

void ExpectInvariants(const Board& b, const BoardConfig& c) {
    ASSERT_EQ(static_cast<int>(b.boardCharacters.size()), c.rowCount);
    for (const auto& row : b.boardCharacters) {
        ASSERT_EQ(static_cast<int>(row.size()), c.columnCount);
        for (const Cell& ch : row) EXPECT_NE(ch, Cell(1, BoardCreator::kBlank));
    }
    ASSERT_EQ(b.usedWords.size(), b.wordPlacements.size());
    for (std::size_t i = 0; i < b.wordPlacements.size(); ++i) {
        const WordPlacement& p = b.wordPlacements[i];
        EXPECT_EQ(p.word, b.usedWords[i]);
        EXPECT_FALSE(p.verticalDirection == 0 && p.horizontalDirection == 0);
        const std::vector<Cell> cells = SplitCells(p.word);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            const int r = p.startingPosition.row + static_cast<int>(k) * p.verticalDirection;
            const int col = p.startingPosition.col + static_cast<int>(k) * p.horizontalDirection;
            ASSERT_TRUE(r >= 0 && r < b.rowCount && col >= 0 && col < b.columnCount);
            EXPECT_EQ(b.boardCharacters[r][col], cells[k]);
        }
    }
    for (const Word& f : c.filterWords) EXPECT_FALSE(Readable(b, f)) << ToUtf8(f);
}

TEST(BoardCreatorTest, NoBoardEverShowsAFilterWordInAnyDirection) {
    // Short filter words over a tiny alphabet turn up everywhere unless they are kept
    // out; CATS and TACO can only come from CAT, ACT and TOGO meeting.
    const std::vector<Word> filter{u"CATS", u"TACO", u"OTT", u"GAG", u"SOS"};
    for (uint64_t seed = 1; seed <= 300; ++seed) {
        BoardConfig c = Config(7, 7, {u"CAT", u"ACT", u"TOGO", u"STAG", u"GOAT", u"COAST"}, filter, u"ACGOST");
        std::optional<Board> b = BoardCreator::Generate(c, seed);
        ASSERT_TRUE(b.has_value()) << seed;
        ExpectInvariants(*b, c);
        if (HasFatalFailure()) return;
    }
}

TEST(BoardCreatorTest, PlacesEveryWordThatFitsAndSortsLongestFirst) {
    BoardConfig c = Config(10, 10, {u"CAT", u"ELEPHANT", u"HORSE", u"DOG", u"GIRAFFE", u"MOUSE", u"OWL", u"TIGER"});
    BoardCreator::Report timing;
    std::optional<Board> b = BoardCreator::Generate(c, 7, &timing);
    ASSERT_TRUE(b);
    ExpectInvariants(*b, c);
    EXPECT_EQ(b->usedWords.size(), 8u);
    EXPECT_EQ(c.words.front(), u"ELEPHANT");
    EXPECT_EQ(b->usedWords.front(), u"ELEPHANT") << "placed in the sorted order";
    EXPECT_GE(timing.firstFullMs, 0);
    EXPECT_EQ(timing.attempts, 1);
    // The same seed makes the same board.
    BoardConfig again = Config(10, 10, {u"CAT", u"ELEPHANT", u"HORSE", u"DOG", u"GIRAFFE", u"MOUSE", u"OWL", u"TIGER"});
    EXPECT_EQ(BoardCreator::Generate(again, 7)->boardCharacters, b->boardCharacters);
}

TEST(BoardCreatorTest, AWordThatCannotFitIsLeftOffAtOnce) {
    BoardConfig c = Config(4, 4, {u"HIPPOPOTAMUS", u"CAT"});
    c.timeBudgetMs = 2000;
    BoardCreator::Report report;
    std::optional<Board> b = BoardCreator::Generate(c, 3, &report);
    ASSERT_TRUE(b);
    ExpectInvariants(*b, c);
    EXPECT_EQ(b->usedWords, std::vector<Word>{u"CAT"});
    EXPECT_LT(report.firstFullMs, 0);
    EXPECT_EQ(report.upperBound, 1);
    EXPECT_EQ(report.stopped, StopReason::Bound);
    EXPECT_EQ(report.attempts, 1) << "no board can hold more than the first";
}

TEST(BoardCreatorTest, StopsAsSoonAsNoBetterBoardIsPossibleAndSaysWhy) {
    struct Case {
        const char* what;
        int rows, cols;
        std::vector<Word> words, filter;
        int placed, upperBound;
        StopReason stopped;
    };
    const Case cases[] = {
        {"every word fits", 10, 10, {u"CAT", u"OWL", u"BEAR", u"WOLF", u"HORSE", u"TIGER", u"RABBIT", u"HEDGEHOG"}, {}, 8, 8,
         StopReason::AllPlaced},
        {"a word longer than the board", 5, 5, {u"ELEPHANT"}, {}, 0, 0, StopReason::Bound},
        {"a word holding a filter word backwards", 6, 6, {u"SSADAB", u"DOG"}, {u"ASS"}, 1, 1, StopReason::Bound},
        // Words with no letter in common can share no cell: three fill the nine cells.
        {"letters over the cells", 3, 3, {u"ABC", u"DEF", u"GHI", u"JKL"}, {}, 3, 3, StopReason::Bound},
        // The bound allows all five; only the search shows that four fill the board.
        {"proved by the search", 4, 4, {u"ABCD", u"EFGH", u"AEIM", u"DHLP", u"XYZW"}, {}, 4, 5, StopReason::Exhausted},
        // CROCODILE fits no line of 8 x 8; the other eleven do, crossing.
        {"eleven of twelve on 8 x 8", 8, 8,
         {u"HORSE", u"TIGER", u"ZEBRA", u"SHEEP", u"RABBIT", u"DONKEY", u"BEAVER", u"OTTER", u"CAMEL", u"PENGUIN", u"HEDGEHOG",
          u"CROCODILE"},
         {}, 11, 11, StopReason::Bound},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BoardConfig c = Config(k.rows, k.cols, k.words, k.filter);
        c.timeBudgetMs = 2000;
        BoardCreator::Report report;
        std::optional<Board> b = BoardCreator::Generate(c, 5, &report);
        ASSERT_TRUE(b);
        ExpectInvariants(*b, c);
        EXPECT_EQ(static_cast<int>(b->usedWords.size()), k.placed);
        EXPECT_EQ(report.upperBound, k.upperBound);
        EXPECT_EQ(report.stopped, k.stopped);
    }
}

TEST(BoardCreatorTest, WhenNoProofComesTheBudgetEndsTheSearchWithTheBestBoardSoFar) {
    // Whether all twelve fit on 8 x 8 is not known: the search runs until its time is up.
    BoardConfig c = Config(8, 8,
                           {u"HORSE", u"TIGER", u"ZEBRA", u"SHEEP", u"RABBIT", u"DONKEY", u"BEAVER", u"MONKEY", u"GIRAFFE",
                            u"PENGUIN", u"HEDGEHOG", u"SQUIRREL"});
    c.timeBudgetMs = 100;
    BoardCreator::Report report;
    std::optional<Board> b = BoardCreator::Generate(c, 1, &report);
    ASSERT_TRUE(b);
    ExpectInvariants(*b, c);
    EXPECT_EQ(report.stopped, StopReason::Budget);
    EXPECT_GE(b->usedWords.size(), 10u);
    EXPECT_GT(report.searchSteps, 0);
}

TEST(BoardCreatorTest, CellsMayBeGraphemeClustersHeldAsStrings) {
    // The search sees symbols only: Hindi aksharas of several code points each are cells
    // like any letter, and come back as they went in.
    CellSymbols<std::string> symbols;
    const std::vector<std::vector<std::string>> words{{"क", "मा", "ल"}, {"ला", "ल"}, {"न", "म", "स्ते"}};
    SymbolRequest request;
    request.rows = request.cols = 4;
    for (const auto& w : words) request.words.push_back(symbols.WordOf(w));
    request.filler = symbols.WordOf(std::vector<std::string>{"प", "र"});
    const SearchResult result = PlacementSearch::Run(request, 3);
    ASSERT_TRUE(result.filled);
    EXPECT_EQ(result.stopped, StopReason::AllPlaced);
    ASSERT_EQ(result.placed.size(), words.size());
    for (const SymbolPlacement& p : result.placed) {
        const auto& word = words[p.word];
        for (std::size_t k = 0; k < word.size(); ++k) {
            const int r = p.row + static_cast<int>(k) * p.dr, c = p.col + static_cast<int>(k) * p.dc;
            EXPECT_EQ(symbols.CellOf(result.cells[r * 4 + c]), word[k]);
        }
    }
}

TEST(BoardCreatorTest, AWordHoldingAFilterWordIsNeverPlaced) {
    BoardConfig c = Config(6, 6, {u"BADASS", u"DOG"}, {u"ASS"});
    c.timeBudgetMs = 5;
    std::optional<Board> b = BoardCreator::Generate(c, 11);
    ASSERT_TRUE(b);
    ExpectInvariants(*b, c);
    EXPECT_EQ(b->usedWords, std::vector<Word>{u"DOG"});
}

TEST(BoardCreatorTest, AFillerAlphabetThatCanOnlyFormAFilterWordFails) {
    wordsearchtest::LogLines log;
    // Every filler cell next to an X would read XX.
    BoardConfig c = Config(3, 3, {u"XYZ"}, {u"XX"}, u"X");
    EXPECT_FALSE(BoardCreator::Generate(c, 1).has_value());
    EXPECT_EQ(log.With("[WordSearch] A random character could not be placed because all letters in the randomCharacters "
                       "list create a word in filterWords.")
                  .size(),
              1u);
    // A board the words fill needs no filler letter.
    BoardConfig full = Config(1, 3, {u"XYZ"}, {u"XX"}, u"");
    ASSERT_TRUE(BoardCreator::Generate(full, 1).has_value());
}

TEST(BoardCreatorTest, AnEmptyWordIsSkippedWithAWarning) {
    wordsearchtest::LogLines log;
    BoardConfig c = Config(5, 5, {u"", u"CAT"});
    std::optional<Board> b = BoardCreator::Generate(c, 2);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->usedWords, std::vector<Word>{u"CAT"});
    EXPECT_FALSE(log.With("[WordSearch] One of the words what an empty string.").empty());
}

TEST(BoardCreatorTest, FilterChecksFindAWordForwardsAndBackwardsThroughACell) {
    const Symbol a = 1, b = 2, c = 3, x = 4;
    SymbolGrid grid(3, 3, {{a, b, c}});
    grid.Set(0, 0, c);
    grid.Set(1, 1, b);
    grid.Set(2, 2, a);
    for (Position p : {Position{0, 0}, Position{1, 1}, Position{2, 2}}) EXPECT_TRUE(grid.FormsFilterWord(p.row, p.col));
    EXPECT_FALSE(grid.FormsFilterWord(0, 1)) << "a blank cell";
    grid.Set(1, 1, x);
    EXPECT_FALSE(grid.FormsFilterWord(0, 0));
}

// A cell holds one character as a reader sees it: a Devanagari akshara of several code
// points fills one cell, as a word's or a filter word's.
TEST(BoardCreatorTest, ACellHoldsAWholeAkshara) {
    // बिल्ली (cat) is two aksharas, बि and ल्ली; मछली (fish) three: म, छ, ली. The filler is a
    // letter of the private use area, which must stay itself and never stand for an akshara.
    BoardConfig c = Config(3, 3, {u"बिल्ली", u"मछली"}, {u"लीम"}, u"\uE000");
    std::optional<Board> b = BoardCreator::Generate(c, 5);
    ASSERT_TRUE(b);
    ExpectInvariants(*b, c);
    ASSERT_EQ(b->usedWords.size(), 2u);
    EXPECT_EQ(c.words.front(), u"मछली") << "the longer word by cells goes first, though it has fewer code units";
    std::vector<std::vector<bool>> used(3, std::vector<bool>(3, false));
    for (const WordPlacement& p : b->wordPlacements) {
        for (int k = 0; k < CellCount(p.word); ++k) {
            used[p.startingPosition.row + k * p.verticalDirection][p.startingPosition.col + k * p.horizontalDirection] = true;
        }
    }
    for (int r = 0; r < 3; ++r) {
        for (int col = 0; col < 3; ++col) {
            if (!used[r][col]) {
                EXPECT_EQ(b->boardCharacters[r][col], u"\uE000") << r << "," << col;
            }
        }
    }
}

}  // namespace
