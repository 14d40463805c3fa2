// Boards made on the command line from a JSON request.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "game/games/g13_word_search/BoardMaker.h"
#include "LogLines.h"

namespace {

using game::wordsearch::MakeBoards;
using nlohmann::json;

// A line that is not JSON makes json::parse throw, so stray text on the output fails the test that
// reads it. A closing line feed adds no empty element, and empty output gives an empty vector.
std::vector<json> Lines(const std::string& out) {
    std::vector<json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

// HIPPOPOTAMUS has 12 letters and the longest line of a 5 x 7 board has 7, so it stays unplaced
// whatever the seed or time budget.
TEST(BoardMakerTest, PrintsOneLinePerBoardWithItsGridPlacementsAndTimes) {
    std::ostringstream out, err;
    const std::string request = R"({"rows": 5, "cols": 7, "words": ["CAT", "DOG", "HIPPOPOTAMUS"],
        "filter_words": ["ZZZ"], "filler_alphabet": "AB", "time_budget_ms": 5, "boards": 3, "seed": 9})";
    ASSERT_EQ(MakeBoards(request, out, err), 0) << err.str();
    const std::vector<json> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 3u);
    for (const json& line : lines) {
        ASSERT_EQ(line["grid"].size(), 5u);
        for (const json& row : line["grid"]) EXPECT_EQ(row.get<std::string>().size(), 7u);
        ASSERT_EQ(line["placed"].size(), 2u);
        for (const json& p : line["placed"]) {
            const std::string word = p["word"];
            // Letter k lies k steps from the start: with row 4, col 2, dr -1 and dc 0, CAT covers
            // (4,2), (3,2) and (2,2). Indexing by byte works because these words and the filler
            // are ASCII.
            for (std::size_t k = 0; k < word.size(); ++k) {
                const int r = p["row"].get<int>() + static_cast<int>(k) * p["dr"].get<int>();
                const int c = p["col"].get<int>() + static_cast<int>(k) * p["dc"].get<int>();
                EXPECT_EQ(line["grid"][r].get<std::string>()[c], word[k]);
            }
        }
        EXPECT_EQ(line["unplaced"], json::array({"HIPPOPOTAMUS"}));
        EXPECT_TRUE(line["first_full_ms"].is_null()) << "no board can hold every word";
        EXPECT_GE(line["best_ms"].get<double>(), 0);
    }
}

TEST(BoardMakerTest, TheSameSeedPrintsTheSameBoardsWhenEveryWordFits) {
    // (When some cannot fit, how many attempts the budget allows decides the board.)
    const std::string request = R"({"rows": 8, "cols": 8, "words": ["CAT", "DOG", "HORSE", "RABBIT"], "boards": 4, "seed": 3})";
    std::ostringstream first, again, err;
    ASSERT_EQ(MakeBoards(request, first, err), 0) << err.str();
    ASSERT_EQ(MakeBoards(request, again, err), 0) << err.str();
    const std::vector<json> a = Lines(first.str()), b = Lines(again.str());
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Only the grids are compared, since the measured times may differ between two runs.
        EXPECT_EQ(a[i]["grid"], b[i]["grid"]);
        // A time here means that some attempt placed all four words, the condition under which the
        // seed alone decides the board.
        EXPECT_FALSE(a[i]["first_full_ms"].is_null());
    }
    EXPECT_NE(a[0]["grid"], a[1]["grid"]) << "each board has a seed of its own";
}

TEST(BoardMakerTest, ARequestItCannotServeIsOneLineAndExitTwo) {
    wordsearchtest::LogLines log;
    // Each reason is a fragment of the expected message. In the XYZ case six cells of the 3 x 3
    // board are left over and can only be filled with X, so neighbours would spell the filter word
    // XX.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"rows": 3)", "not a JSON object"},
        {R"({"rows": 3, "cols": 3})", "no \"words\""},
        {R"({"rows": 3, "cols": 3, "words": []})", "no words"},
        {R"({"rows": 0, "cols": 3, "words": ["CAT"]})", "\"rows\" must be"},
        {R"({"rows": 3, "cols": 3, "words": ["CAT", 4]})", "list of strings"},
        {R"({"rows": 3, "cols": 3, "words": ["SEA LION"]})", "with a space"},
        {R"({"rows": 3, "cols": 3, "words": ["XYZ"], "filter_words": ["XX"], "filler_alphabet": "X"})", "filler alphabet"},
        {R"({"rows": 5, "cols": 5, "words": ["КОТ", "DOG"], "filler_alphabet": "ABC"})",
         "the word \"КОТ\" is written in Cyrillic, which the filler alphabet has no letter of"},
    };
    for (auto [request, reason] : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(MakeBoards(request, out, err), 2) << request;
        const std::string message = err.str();
        EXPECT_NE(message.find(reason), std::string::npos) << request << " -> " << message;
        // One line feed in the whole message means one reason, even where a request could be
        // faulted in several ways.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_TRUE(out.str().empty());
    }
    EXPECT_TRUE(log.With("[WordSearch]").empty()) << "the refusal is the only line";
}

TEST(BoardMakerTest, ARequestOverItsStatedLimitsIsRefused) {
    // Builds a JSON array of distinct words by writing the index in base 26, lowest digit first:
    // with length 4, 0 gives AAAA and 27 gives BBAA. They must differ, because repeated words are
    // merged and would not reach the limits.
    auto words = [](int count, int length) {
        std::string list;
        for (int i = 0; i < count; ++i) {
            std::string w(static_cast<std::size_t>(length), 'A');
            for (int k = 0, v = i; k < length && v > 0; ++k, v /= 26) w[k] = static_cast<char>('A' + v % 26);
            list += (i ? ",\"" : "\"") + w + "\"";
        }
        return "[" + list + "]";
    };
    // Each request breaks one limit and keeps within the others: 1001 words of 4 are only 4004
    // letters, while 300 words of 70 make 21000 and 700 filter words of 15 make 10500.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"rows": 5, "cols": 5, "words": ["CAT"], "pad": ")" + std::string(game::wordsearch::kMaxRequestBytes, ' ') + "\"}",
         "longer than 4 MiB"},
        {R"({"rows": 5, "cols": 5, "words": )" + words(1001, 4) + "}", "more than 1000 different words"},
        {R"({"rows": 5, "cols": 5, "words": )" + words(300, 70) + "}", "more than 20000 letters together"},
        {R"({"rows": 5, "cols": 5, "words": ["CAT"], "filter_words": )" + words(700, 15) + "}", "more than 10000 letters together"},
        {R"({"rows": 5, "cols": 5, "words": ["CAT"], "filler_alphabet": ")" + std::string(1001, 'A') + "\"}",
         "more than 1000 letters"},
    };
    for (const auto& [request, reason] : cases) {
        std::ostringstream out, err;
        // The failure text is the reason, as the first request is over 4 MiB long.
        EXPECT_EQ(MakeBoards(request, out, err), 2) << reason;
        EXPECT_NE(err.str().find(reason), std::string::npos) << err.str();
    }
}

TEST(BoardMakerTest, SaysWhyEachBoardStoppedAndMergesRepeatedWords) {
    std::string repeated;
    // 5000 entries would exceed the limit of 1000 words if repeats counted. The leading comma lets
    // the run follow "CAT" directly.
    for (int i = 0; i < 5000; ++i) repeated += ",\"DOG\"";
    const std::string request = R"({"rows": 5, "cols": 5, "words": ["ELEPHANT", "CAT")" + repeated + R"(], "seed": 2})";
    std::ostringstream out, err;
    ASSERT_EQ(MakeBoards(request, out, err), 0) << err.str();
    const std::vector<json> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["placed"].size(), 2u) << "DOG placed once";
    EXPECT_EQ(lines[0]["unplaced"], json::array({"ELEPHANT"}));
    EXPECT_EQ(lines[0]["stopped"], "bound") << "ELEPHANT fits no line of 5 x 5";
    // Of the three different words only CAT and DOG can fit, so two is the most a board can reach
    // and the search may end there.
    EXPECT_EQ(lines[0]["upper_bound"], 2);
    // The request names no filler alphabet, and the game's own covers these letters.
    EXPECT_EQ(lines[0]["filler"], "game");
}

TEST(BoardMakerTest, WordsInAScriptTheGameFillerLacksAreFilledWithTheirOwnLetters) {
    std::ostringstream out, err;
    ASSERT_EQ(MakeBoards(R"({"rows": 6, "cols": 6, "words": ["КОТ", "СОБАКА"], "seed": 4})", out, err), 0) << err.str();
    const std::vector<json> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["filler"], "words");
    EXPECT_EQ(lines[0]["stopped"], "all_placed");
    // The six different letters of the two words; the О, К and А that come again are left out.
    const std::string letters = "КОТСБА";
    for (const json& row : lines[0]["grid"]) {
        const std::string text = row.get<std::string>();
        // Each of these letters takes two bytes in UTF-8, so the row is read in pairs. A one-byte
        // filler such as A would form a pair that is not in the list.
        for (std::size_t i = 0; i < text.size(); i += 2) {
            EXPECT_NE(letters.find(text.substr(i, 2)), std::string::npos) << text;
        }
    }
}

}  // namespace
