#include "engine/core/UserText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::UserText;

// What a reader takes for one character each: a letter with its accents, an emoji
// sequence, a whole Devanagari akshara (conjunct and signs), a kana, an Arabic letter
// with its vowel marks.
TEST(UserTextTest, CharactersAreWhatAReaderCountsAsOne) {
    const struct {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"CAT", {"C", "A", "T"}},
        {"e\xCC\x81t\xC3\xA9", {"e\xCC\x81", "t", "\xC3\xA9"}},  // e + combining acute, t, é
        {"बिल्ली", {"बि", "ल्ली"}},
        {"क्रिकेट", {"क्रि", "के", "ट"}},
        {"स्त्री", {"स्त्री"}},
        {"ज़ेबरा", {"ज़े", "ब", "रा"}},            // ज + nukta + vowel sign
        {"कि\xE2\x80\x8D", {"कि\xE2\x80\x8D"}},   // a joiner stays with what it follows
        {"हंस", {"हं", "स"}},
        {"きゃべつ", {"き", "ゃ", "べ", "つ"}},
        {"カンガルー", {"カ", "ン", "ガ", "ル", "ー"}},
        {"か\xE3\x82\x99", {"か\xE3\x82\x99"}},  // か + combining voiced mark
        {"كَلْب", {"كَ", "لْ", "ب"}},
        {"قطة", {"ق", "ط", "ة"}},
        {"大熊猫", {"大", "熊", "猫"}},
        {"👩‍👩‍👧🇯🇵", {"👩‍👩‍👧", "🇯🇵"}},
        {"A\xFF" "B", {"A", "\xFF", "B"}},         // a byte that starts nothing is a piece of its own
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UserText::Characters(c.text), c.pieces) << c.text;
        std::string joined;
        for (const std::string& p : UserText::Characters(c.text)) joined += p;
        EXPECT_EQ(joined, c.text) << "the pieces make the text again";
    }
}

// A virama at the end of a syllable, or before a letter of another script, joins nothing.
TEST(UserTextTest, OnlyAConsonantAfterAViramaJoinsTheConjunct) {
    EXPECT_EQ(UserText::Characters("क्A"), (std::vector<std::string>{"क्", "A"}));
    EXPECT_EQ(UserText::Characters("क्अ"), (std::vector<std::string>{"क्", "अ"})) << "a vowel letter starts its own akshara";
    EXPECT_EQ(UserText::Characters("कक"), (std::vector<std::string>{"क", "क"}));
}

}  // namespace
