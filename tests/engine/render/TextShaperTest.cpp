// Sections: helpers -> scripts and shaping -> line breaking -> rendering -> best fit ->
// missing fonts.
#include "engine/render/TextShaper.h"

#include <unistd.h>
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UnicodeRanges.h"

namespace engine {
namespace {

// ---------------------------------------------------------------------------------------
// Helpers

int Width(std::string_view text, int size = 24) {
    // Measures with a maximum width of 0, which the tests use for "no limit", so the result is the
    // natural width at this size. The tests derive box widths and glyph positions from it.
    TextStyle style;
    style.pixelSize = size;
    return MeasureText(text, style, 0).width;
}

// Joins the runs in stored order, which is left to right on screen. The result can be compared
// with the source text for left-to-right lines; in a line that mixes directions the pieces come in
// screen order.
std::string LineText(const TextLine& line) {
    std::string out;
    for (const TextRun& run : line.runs) out += run.text;
    return out;
}

// Returns the first run that contains the text, not one equal to it, so a neighbouring space may
// be part of the match. The pointer points into the line's own runs: keep the line alive while
// using it, and check for nullptr first.
const TextRun* FindRun(const TextLine& line, std::string_view text) {
    for (const TextRun& run : line.runs) {
        if (run.text.find(text) != std::string::npos) return &run;
    }
    return nullptr;
}

Uint32 Pixel(const SDL_Surface* s, int x, int y) {
    // The pitch counts bytes, so the row offset is added to a byte pointer before the cast to
    // 32-bit pixels; x then counts pixels. This needs a format of four bytes per pixel, and x and
    // y must lie inside the surface.
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// In ARGB8888 the alpha is the top byte: 0x80FFFFFF gives 128.
int Alpha(const SDL_Surface* s, int x, int y) { return static_cast<int>(Pixel(s, x, y) >> 24); }

// The edges are inclusive, so a stroke one pixel wide has left == right. All four stay at -1 when
// no pixel is covered enough.
struct Ink {
    int left = -1, right = -1, top = -1, bottom = -1;
};

// Bounds of the pixels at least half covered, inside columns [x0, x1).
Ink InkBounds(const SDL_Surface* s, int x0 = 0, int x1 = -1) {
    // The default of -1 stands for the surface's full width, which a default argument cannot name.
    if (x1 < 0) x1 = s->w;
    Ink ink;
    for (int y = 0; y < s->h; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (Alpha(s, x, y) < 128) continue;
            if (ink.top < 0) ink.top = y;
            // Rows are visited downwards, so the last write is the lowest inked row. Left and
            // right need a comparison instead, because x starts again at x0 on each row.
            ink.bottom = y;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            ink.right = std::max(ink.right, x);
        }
    }
    return ink;
}

// Surfaces belong to SDL and must go back through SDL_FreeSurface, not delete. The unique_ptr
// skips the deleter for null, so a null result from RenderText can be wrapped and then tested.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The font library is one instance shared by the whole process. Font files and language are put
// back both before and after a test, so a case that changes them neither inherits nor leaves
// behind a different state.
class TextShaperTest : public ::testing::Test {
protected:
    void SetUp() override {
        FontLibrary::Instance().ResetFontFiles();
        FontLibrary::Instance().SetLanguage("en", false);
    }
    void TearDown() override {
        FontLibrary::Instance().ResetFontFiles();
        FontLibrary::Instance().SetLanguage("en", false);
    }
};

// ---------------------------------------------------------------------------------------
// Scripts and shaping

TEST_F(TextShaperTest, ArabicIsJoinedAndRunsRightToLeft) {
    const TextLine line = LayoutLine("سلام", TextStyle{});
    ASSERT_EQ(line.runs.size(), 1u);
    EXPECT_EQ(line.runs[0].face, FontFace::Arabic);
    EXPECT_EQ(line.runs[0].script, "Arab");
    EXPECT_TRUE(line.runs[0].rtl);
    EXPECT_TRUE(line.rtl);

    // Joined letters take their connecting forms, narrower than the isolated ones.
    EXPECT_LT(Width("سلام"), Width("س") + Width("ل") + Width("ا") + Width("م") - 8);

    // Alef, the first letter, is a tall stroke; shown right to left it stands at the right.
    TextStyle style;
    style.pixelSize = 48;
    // The alef comes first in the string and the space sets it apart from the second letter, so
    // its position on the surface shows the drawing direction.
    SurfacePtr surface(RenderText("ا ب", style, 0));
    ASSERT_TRUE(surface);
    const Ink ink = InkBounds(surface.get());
    int topColumn = -1;
    // The topmost inked row belongs to the tall alef, so the first covered column in that row
    // tells where the alef stands. The loop stops at the first hit.
    for (int x = 0; x < surface->w && topColumn < 0; ++x) {
        if (Alpha(surface.get(), x, ink.top) >= 128) topColumn = x;
    }
    EXPECT_GT(topColumn, surface->w / 2);
}

TEST_F(TextShaperTest, NumbersInsideArabicKeepTheirOrder) {
    struct Case {
        const char* text;
        const char* before;  // Arabic run shown right of the digits (read first)
        const char* after;   // Arabic run shown left of them, or nullptr
    };
    const Case cases[] = {
        {"النتيجة: 123", "النتيجة", nullptr},
        {"النتيجة: 123 نقطة", "النتيجة", "نقطة"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLine line = LayoutLine(c.text, TextStyle{});
        EXPECT_TRUE(line.rtl);
        const TextRun* digits = FindRun(line, "123");
        const TextRun* first = FindRun(line, c.before);
        ASSERT_TRUE(digits && first);
        // FindRun accepts a run that merely contains the digits. Equality also shows that no
        // colon, space or letter was pulled into their run.
        EXPECT_EQ(digits->text, "123");
        EXPECT_FALSE(digits->rtl);
        EXPECT_TRUE(first->rtl);
        // In a right-to-left line what is read first stands further right, so the word before the
        // number has the larger x. The second case thus reads, from left to right on screen: last
        // word, 123, first word.
        EXPECT_LT(digits->x, first->x);
        if (c.after) {
            const TextRun* last = FindRun(line, c.after);
            ASSERT_TRUE(last);
            EXPECT_LT(last->x, digits->x);
        }
    }
}

// The line begins with a Latin letter and stays left to right as a whole; the Arabic word turns
// only within its own run, between the Latin ones.
TEST_F(TextShaperTest, LatinParagraphKeepsArabicWordAsRightToLeftRun) {
    const TextLine line = LayoutLine("Hello مرحبا world", TextStyle{});
    EXPECT_FALSE(line.rtl);
    // At least three, because the spaces around the Arabic word may be shared out among the runs
    // in more than one way.
    ASSERT_GE(line.runs.size(), 3u);
    EXPECT_EQ(line.runs.front().face, FontFace::Latin);
    EXPECT_EQ(line.runs.back().face, FontFace::Latin);
    const TextRun* arabic = FindRun(line, "مرحبا");
    ASSERT_TRUE(arabic);
    EXPECT_TRUE(arabic->rtl);
    EXPECT_GT(arabic->x, line.runs.front().x);
    EXPECT_LT(arabic->x, line.runs.back().x);
}

TEST_F(TextShaperTest, DevanagariFormsConjuncts) {
    const TextLine line = LayoutLine("क्ष", TextStyle{});
    // The text is three code points, KA, virama and SSA, yet they have to stay in one run, or the
    // font could not join them.
    ASSERT_EQ(line.runs.size(), 1u);
    EXPECT_EQ(line.runs[0].face, FontFace::Devanagari);
    EXPECT_EQ(line.runs[0].script, "Deva");
    // Shaped as one conjunct it is far narrower than KA, a bare virama and SSA side by side.
    EXPECT_LT(Width("क्ष") * 2, Width("क") + Width("्") + Width("ष"));
}

TEST_F(TextShaperTest, RunsSplitByScriptAndFont) {
    struct Case {
        const char* text;
        std::vector<std::pair<FontFace, std::string>> runs;  // face and script, left to right
    };
    // A run ends where either the face or the script changes: Cyrillic and Latin share a face but
    // still split. Kana after Han characters joins their run, so the fourth text is a single
    // "Hani" run, while kana alone gives "Hira". The emoji run carries "Zyyy", the code for common
    // characters.
    const Case cases[] = {
        {"Hello世界", {{FontFace::Latin, "Latn"}, {FontFace::CJK, "Hani"}}},
        {"Привет John", {{FontFace::Latin, "Cyrl"}, {FontFace::Latin, "Latn"}}},
        {"ひらがな", {{FontFace::CJK, "Hira"}}},
        {"日本語のテキスト", {{FontFace::CJK, "Hani"}}},
        {"Score 😀", {{FontFace::Latin, "Latn"}, {FontFace::Emoji, "Zyyy"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLine line = LayoutLine(c.text, TextStyle{});
        ASSERT_EQ(line.runs.size(), c.runs.size());
        // Adds up the widths so far: each run must start exactly where the one before it ended,
        // and the sum must be the line's width, leaving neither gap nor overlap.
        int x = 0;
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(line.runs[i].face, c.runs[i].first);
            EXPECT_EQ(line.runs[i].script, c.runs[i].second);
            EXPECT_EQ(line.runs[i].x, x);
            x += line.runs[i].width;
        }
        EXPECT_EQ(line.width, x);
        EXPECT_EQ(LineText(line), c.text);
    }
}

TEST_F(TextShaperTest, EmojiSequencesStayWhole) {
    const TextLine line = LayoutLine("a👨‍👩‍👧b🇪🇸", TextStyle{});
    // The four runs are "a", the family, "b" and the flag. The family is three emoji held together
    // by joiners and the flag is two regional letters; a split inside either would raise the
    // count.
    ASSERT_EQ(line.runs.size(), 4u);
    EXPECT_EQ(line.runs[1].face, FontFace::Emoji);
    EXPECT_EQ(line.runs[1].text, "👨‍👩‍👧");
    EXPECT_EQ(line.runs[3].text, "🇪🇸");
    // The family shapes to one glyph: as wide as a single emoji.
    EXPECT_NEAR(line.runs[1].width, LayoutLine("😀", TextStyle{}).width, 1);
    EXPECT_TRUE(TextHasEmoji("ok 👍"));
    // The check mark is an ordinary text symbol, so it does not count as an emoji.
    EXPECT_FALSE(TextHasEmoji("ok ✓"));
}

TEST_F(TextShaperTest, CjkFaceFollowsTheLanguage) {
    auto& fonts = FontLibrary::Instance();
    // The second value is the region expected in the font's family name. Chinese codes work with
    // an underscore or a hyphen and with a region or a script; a language with no CJK variant of
    // its own, such as "en", gets SC.
    const std::pair<const char*, const char*> cases[] = {
        {"ja", "JP"}, {"ko", "KR"}, {"zh", "SC"}, {"zh_TW", "TC"}, {"zh-Hant", "TC"}, {"zh_HK", "HK"}, {"en", "SC"},
    };
    for (const auto& [code, region] : cases) {
        SCOPED_TRACE(code);
        fonts.SetLanguage(code, false);
        TTF_Font* font = fonts.Get(FontFace::CJK, 24, FontWeight::Regular);
        ASSERT_TRUE(font);
        EXPECT_NE(std::string(TTF_FontFaceFamilyName(font)).find(region), std::string::npos);
    }
    fonts.SetLanguage("ja", false);
    EXPECT_EQ(LayoutLine("今日は", TextStyle{}).runs.at(0).face, FontFace::CJK);
}

// ---------------------------------------------------------------------------------------
// Line breaking

TEST_F(TextShaperTest, JapaneseWrapsBetweenCharactersWithKinsoku) {
    FontLibrary::Instance().SetLanguage("ja", false);
    struct Case {
        const char* text;
        const char* fitting;    // the prefix exactly as wide as the line
        const char* firstLine;  // what the first line holds
    };
    const Case cases[] = {
        {"あいうえおかきく", "あいうえお", "あいうえお"},                      // any character boundary
        {"今日はいい天気です。明日", "今日はいい天気です", "今日はいい天気で"},  // 。 never starts a line
        {"あいうえお「かきく」", "あいうえお「", "あいうえお"},                // 「 never ends one
        {"テストー完了", "テスト", "テス"},                                    // nor does ー start one
    };
    TextStyle style;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The box is exactly as wide as the prefix, so one more character would overflow. In the
        // second case nine characters fit, but the tenth is a full stop that may not start a line;
        // the ninth moves down with it and eight remain. Width measures at 24 px, so this relies
        // on TextStyle having the same default size.
        const int maxWidth = Width(c.fitting);
        const TextBlock block = LayoutText(c.text, style, maxWidth);
        ASSERT_GE(block.lines.size(), 2u);
        EXPECT_EQ(LineText(block.lines[0]), c.firstLine);
        std::string all;
        for (const TextLine& line : block.lines) {
            EXPECT_LE(line.width, maxWidth);
            all += LineText(line);
        }
        // These texts have no spaces to drop at a break, so the lines put together must give back
        // the whole text.
        EXPECT_EQ(all, c.text);
    }
}

TEST_F(TextShaperTest, SpacedTextBreaksAtSpacesAndCutsOnlyOverlongWords) {
    TextStyle style;
    {
        const TextBlock block = LayoutText("one two three", style, Width("one two"));
        ASSERT_EQ(block.lines.size(), 2u);
        EXPECT_EQ(LineText(block.lines[0]), "one two");  // the space at the break is dropped
        EXPECT_EQ(LineText(block.lines[1]), "three");
    }
    {
        // "three" does not fit after "two", though "thr" would: words are not cut.
        const TextBlock block = LayoutText("one two three", style, Width("one two thr"));
        ASSERT_EQ(block.lines.size(), 2u);
        EXPECT_EQ(LineText(block.lines[1]), "three");
    }
    {
        const std::string word = "Supercalifragilisticexpialidocious";
        const TextBlock block = LayoutText(word, style, 100);
        ASSERT_GE(block.lines.size(), 3u);
        std::string all;
        for (const TextLine& line : block.lines) {
            EXPECT_LE(line.width, 100);
            all += LineText(line);
        }
        // Cutting an overlong word adds no hyphen and loses no letter.
        EXPECT_EQ(all, word);
    }
    {
        // A cut keeps Devanagari clusters whole: no line starts with a vowel sign or after a virama.
        const TextBlock block = LayoutText("सर्वश्रेष्ठपरिणामक्षमाकरें", style, 60);
        ASSERT_GE(block.lines.size(), 2u);
        // Starts at the second line, since each check looks at the start of a line and at the end
        // of the one before it.
        for (std::size_t i = 1; i < block.lines.size(); ++i) {
            const std::string text = LineText(block.lines[i]);
            std::size_t pos = 0;
            // DecodeUtf8 reads the character at pos, here the first of the line. An extender there
            // would mean that a vowel sign was torn from its consonant.
            EXPECT_FALSE(unicode::IsExtender(unicode::DecodeUtf8(text, pos))) << text;
            const std::string previous = LineText(block.lines[i - 1]);
            // A Devanagari character takes three bytes in UTF-8, so the last three bytes are the
            // line's last character. A virama there would mean a conjunct was cut in two.
            EXPECT_NE(previous.substr(previous.size() - 3), "्") << previous;
        }
    }
}

TEST_F(TextShaperTest, NewlinesStartLinesEvenWithoutWrapping) {
    TextStyle style;
    style.wrap = false;
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"a", 1}, {"a\nb", 2}, {"a\r\nb", 2}, {"a\n", 2}, {"\n\n", 3},
    };
    for (const auto& [text, lines] : cases) {
        SCOPED_TRACE(text);
        const TextMeasure m = MeasureText(text, style, 10);
        // A trailing newline opens one more, empty line, so "a\n" has two and "\n\n" three, and
        // "\r\n" counts as one break. Only the empty string has no line at all.
        EXPECT_EQ(m.lines, lines);
        // Empty lines still take up height, even though they draw nothing.
        EXPECT_EQ(m.height > 0, lines > 0);
    }
    const TextBlock block = LayoutText("a\r\nb", style, 0);
    EXPECT_EQ(LineText(block.lines[0]), "a");
    // y grows downwards, so a later line has the larger baseline.
    EXPECT_GT(block.lines[1].baseline, block.lines[0].baseline);
    // Without wrapping a long line stays whole, however narrow the box.
    EXPECT_EQ(MeasureText("one two three", style, 10).lines, 1);
}

TEST_F(TextShaperTest, LineSpacingScalesTheDistanceBetweenBaselines) {
    TextStyle style;
    const TextBlock single = LayoutText("a\nb", style, 0);
    style.lineSpacing = 2.0f;
    const TextBlock doubled = LayoutText("a\nb", style, 0);
    // The distance at normal spacing is the unit: a pitch of 30 has to become 60, give or take one
    // pixel for rounding.
    const int pitch = single.lines[1].baseline - single.lines[0].baseline;
    EXPECT_NEAR(doubled.lines[1].baseline - doubled.lines[0].baseline, 2 * pitch, 1);
    EXPECT_GT(doubled.height, single.height);
}

// ---------------------------------------------------------------------------------------
// Rendering

TEST_F(TextShaperTest, RenderedSurfaceMatchesTheMeasureAndIsWhiteCoverage) {
    TextStyle style;
    for (const char* text : {"Hello", "النتيجة: 123", "क्षमा", "日本語", "two\nlines"}) {
        SCOPED_TRACE(text);
        const TextMeasure m = MeasureText(text, style, 0);
        SurfacePtr surface(RenderText(text, style, 0));
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_EQ(surface->w, m.width);
        EXPECT_EQ(surface->h, m.height);
        int covered = 0;
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                if (Alpha(surface.get(), x, y) == 0) continue;
                ++covered;
                // Coverage sits in the alpha alone and the colour stays pure white, even on soft
                // edges: 0x80FFFFFF, not a grey. Fully transparent pixels are skipped, as their
                // colour does not show.
                ASSERT_EQ(Pixel(surface.get(), x, y) & 0xFFFFFF, 0xFFFFFFu);
            }
        }
        // Keeps an empty surface of the right size from passing.
        EXPECT_GT(covered, 20);
    }
    EXPECT_EQ(RenderText("", style, 0), nullptr);
    // A lone newline has lines and height when measured, but there is nothing to draw, so the
    // result is null just as for the empty string. Callers must allow for that.
    EXPECT_EQ(RenderText("\n", style, 0), nullptr);
}

TEST_F(TextShaperTest, RunsOfDifferentFontsShareTheBaseline) {
    TextStyle style;
    style.pixelSize = 48;
    // The CJK and Arabic fonts have taller ascents than Noto Sans: the H must still sit on
    // the line's baseline, not at the top of the surface.
    for (const char* text : {"日本H", "سلام H", "H"}) {
        SCOPED_TRACE(text);
        const TextLine line = LayoutLine(text, style);
        const TextRun* h = FindRun(line, "H");
        ASSERT_TRUE(h);
        SurfacePtr surface(RenderText(text, style, 0));
        ASSERT_TRUE(surface);
        // The run that holds the H may also hold the space before it, so the window is counted
        // back from the run's right end and is just one H wide.
        const Ink ink = InkBounds(surface.get(), h->x + h->width - Width("H", 48), h->x + h->width);
        // The baseline is the row just below the letter, while ink.bottom is the last inked row,
        // hence the - 1.
        EXPECT_NEAR(ink.bottom, line.baseline - 1, 1);
        EXPECT_NEAR(line.baseline - ink.top, 34, 2);  // Noto Sans cap height at 48 px
    }
}

TEST_F(TextShaperTest, LinesAlignInsideTheWidestLine) {
    // The second value is an index into the expected positions further down: 0 left, 1 centre, 2
    // right.
    const std::pair<TextAlign, int> cases[] = {
        {TextAlign::UpperLeft, 0}, {TextAlign::MiddleCenter, 1}, {TextAlign::LowerRight, 2},
    };
    for (const auto& [align, where] : cases) {
        TextStyle style;
        style.align = align;
        SurfacePtr surface(RenderText("WWWWWWWW\nI", style, 0));
        ASSERT_TRUE(surface);
        const TextBlock block = LayoutText("WWWWWWWW\nI", style, 0);
        // The second line starts its ascent above its baseline. Scanning from there leaves out the
        // wide first line, so the ink found belongs to the "I".
        const int top = block.lines[1].baseline - block.lines[1].ascent;
        // Both start beyond the opposite edge, so the first covered pixel replaces them.
        int left = surface->w, right = -1;
        for (int y = top; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                if (Alpha(surface.get(), x, y) < 128) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        const int centre = (left + right) / 2;
        SCOPED_TRACE(where);
        // In a surface 200 px wide the centre of the "I" is expected near 3, 100 or 196. The
        // tolerance of 4 allows for the letter's own width and the space beside it.
        const int expected[] = {3, surface->w / 2, surface->w - 4};
        EXPECT_NEAR(centre, expected[where], 4);
    }
}

TEST_F(TextShaperTest, ColourGoesToGlyphsButNotToEmoji) {
    TextStyle style;
    style.pixelSize = 48;
    SurfacePtr surface(RenderText("A😀", style, 0, SDL_Color{255, 0, 0, 255}));
    ASSERT_TRUE(surface);
    const TextLine line = LayoutLine("A😀", style);
    ASSERT_EQ(line.runs.size(), 2u);
    bool redLetter = false;
    bool colourfulEmoji = false;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 p = Pixel(surface.get(), x, y);
            // Looks at nearly opaque pixels only, leaving out the soft edges of the glyphs.
            if ((p >> 24) < 250) continue;
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF;
            // The second run's x separates letter from emoji. Pure red has no green in it, so
            // strong green in the emoji's part shows that the text colour was not applied there.
            if (x < line.runs[1].x) redLetter |= r == 255 && g == 0;
            else colourfulEmoji |= g > 100;  // the yellow face
        }
    }
    EXPECT_TRUE(redLetter);
    EXPECT_TRUE(colourfulEmoji);
}

TEST_F(TextShaperTest, RenderEmojiDrawsOneGlyphInItsBitmapSize) {
    SurfacePtr face(RenderEmoji("😀"));
    ASSERT_TRUE(face);
    EXPECT_EQ(face->format->format, SDL_PIXELFORMAT_ARGB8888);
    // RenderEmoji takes no size: the surface has the measures of the font's own bitmaps, whatever
    // size text is drawn at elsewhere.
    EXPECT_EQ(face->w, 136);
    EXPECT_EQ(face->h, 128);
    SurfacePtr family(RenderEmoji("👨‍👩‍👧"));
    ASSERT_TRUE(family);
    // The joined sequence of three emoji is one glyph, so it is no wider than a single face.
    EXPECT_EQ(family->w, 136);
    EXPECT_EQ(RenderEmoji(""), nullptr);
    // A plain letter is not drawn by way of another font; the result is null, as for an empty
    // string.
    EXPECT_EQ(RenderEmoji("a"), nullptr);
}

TEST_F(TextShaperTest, MalformedUtf8IsDrawnAsReplacementCharacters) {
    // Holds three kinds of damage: 0xFF, which UTF-8 does not use; 0xC3, a lead byte followed by
    // "(" instead of a continuation byte; and 0xE2 0x82, a three-byte sequence that the end of the
    // string cuts short.
    const std::string bad = std::string("ok") + "\xff\xc3" + "\x28" + "\xe2\x82";
    std::size_t pos = 2;
    EXPECT_EQ(unicode::DecodeUtf8(bad, pos), 0xFFFDu);
    // A bad byte moves the position on by just one, so decoding picks up again at the very next
    // byte.
    EXPECT_EQ(pos, 3u);
    TextStyle style;
    SurfacePtr surface(RenderText(bad, style, 0));
    ASSERT_TRUE(surface);
    // The text is wider than its readable characters, so the bad bytes take up room as visible
    // marks and are not silently dropped.
    EXPECT_GT(surface->w, Width("ok("));
}

// ---------------------------------------------------------------------------------------
// Best fit

TEST_F(TextShaperTest, BestFitIsTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        int width, height, minSize, maxSize;
    };
    const Case cases[] = {
        {"The quick brown fox jumps over the lazy dog near the river bank", 300, 100, 10, 60},
        {"Supercalifragilisticexpialidocious", 200, 60, 8, 80},
        {"今日はいい天気です。明日も晴れるでしょう。", 240, 120, 10, 60},
        {"النتيجة النهائية: 123 نقطة في الاختبار", 260, 90, 10, 60},
        {"OK", 400, 200, 10, 40},  // even the largest fits
        {"This text can never fit in so small a box at all", 40, 10, 12, 30},  // nothing fits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle style;
        // Sets the size in the shared style and measures with wrapping at the box width, so both
        // the widest line and the height of the wrapped block have to fit.
        auto fits = [&](int size) {
            style.pixelSize = size;
            const TextMeasure m = MeasureText(c.text, style, c.width);
            return m.width <= c.width && m.height <= c.height;
        };
        const int size = BestFitSize(c.text, style, c.width, c.height, c.minSize, c.maxSize);
        EXPECT_GE(size, c.minSize);
        EXPECT_LE(size, c.maxSize);
        // At the minimum the text may still be too big, because the minimum is also the answer
        // when nothing fits. Above it, the size returned must really fit.
        if (size > c.minSize) {
            EXPECT_TRUE(fits(size));
        }
        // The next size up must fail, which proves the result is the largest. At the maximum there
        // is no next size to try.
        if (size < c.maxSize) {
            EXPECT_FALSE(fits(size + 1));
        }
    }
    EXPECT_EQ(BestFitSize("OK", TextStyle{}, 400, 200, 10, 40), 40);
    // The result alone does not tell whether the text fits: here the minimum comes back although
    // the box is too small.
    EXPECT_EQ(BestFitSize("This text can never fit in so small a box at all", TextStyle{}, 40, 10, 12, 30), 12);
}

// ---------------------------------------------------------------------------------------
// Missing fonts

TEST_F(TextShaperTest, ALabelShrinksOnOneLineBeforeItWrapsAndNeverCutsAWord) {
    const int oneLine24 = Width("Show the help before every game");
    struct Case {
        const char* text;
        int width, height;
        bool wraps;      // on more than one line in the end
        bool belowSmall; // had to go below the small size (18)
    };
    // The widths come from measured text, so they follow the font. At 19/24 of the width the label
    // still fits on one line at about 19 px, above the small size of 18. At half the width it
    // would need about 12 px, so it wraps instead. The last box is 4 px narrower than the word at
    // 18, and a single word cannot wrap, so it has to shrink further.
    const Case cases[] = {
        {"Show the help before every game", oneLine24 + 2, 40, false, false},       // fits as it is
        {"Show the help before every game", oneLine24 * 19 / 24, 40, false, false},  // shrinks on one line
        {"Show the help before every game", oneLine24 / 2, 70, true, false},        // too long at 18: wraps
        {"Übereinstimmungen", Width("Übereinstimmungen", 18) - 4, 70, false, true},   // one long word: smaller, whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width) + " x " + std::to_string(c.height));
        TextStyle style;
        const TextFit fit = FitText(c.text, style, c.width, c.height, 18, 24, 10);
        ASSERT_TRUE(fit.fits);
        EXPECT_EQ(fit.pixelSize < 18, c.belowSmall);
        style.pixelSize = fit.pixelSize;
        // Measures again the way the fit says to draw. A label that is not to wrap is measured
        // without a limit, so its full width is compared with the box.
        const TextMeasure m = MeasureText(c.text, style, fit.wrap ? c.width : 0);
        EXPECT_LE(m.width, c.width);
        EXPECT_LE(m.height, c.height);
        EXPECT_FALSE(m.cutWord);
        EXPECT_EQ(m.lines > 1, c.wraps);
    }
    // A word that fits nowhere is reported, not cut.
    TextStyle style;
    // The caller has to look at fits: no size in the range makes this word narrow enough for 30
    // px.
    EXPECT_FALSE(FitText("Übereinstimmungen", style, 30, 70, 18, 24, 10).fits);
}

// Sends the log to a file of its own, so that a test can count how often a font problem was
// reported.
class MissingFontTest : public TextShaperTest {
protected:
    void SetUp() override {
        TextShaperTest::SetUp();
        // The process id keeps test processes that run at the same time from sharing a log file.
        logPath = (std::filesystem::temp_directory_path() / ("cogniflux_text_log_" + std::to_string(::getpid()) + ".txt")).string();
        // Removes what an earlier process with the same id may have left, which would otherwise
        // add to the counts.
        std::remove(logPath.c_str());
        Log::SetQuiet(true);
        Log::OpenFile(logPath);
    }
    void TearDown() override {
        // Undoes the setup in reverse: the log lets go of the file before it is deleted, and the
        // base class resets the fonts last.
        Log::CloseFile();
        Log::SetQuiet(false);
        std::remove(logPath.c_str());
        TextShaperTest::TearDown();
    }
    // Log lines naming the file.
    int Mentions(const std::string& needle) {
        std::ifstream in(logPath);
        int count = 0;
        // Counts lines, not occurrences: a line naming the file twice adds one. The log is still
        // open while it is read, so a line counts once the logger has written it out. If the file
        // cannot be opened the count is 0.
        for (std::string line; std::getline(in, line);) count += line.find(needle) != std::string::npos;
        return count;
    }
    std::string logPath;
};

TEST_F(MissingFontTest, MissingFaceIsReportedOnceAndDrawnWithDejaVu) {
    auto& fonts = FontLibrary::Instance();
    fonts.SetFontFile(FontFace::Arabic, FontWeight::Regular, "/nonexistent/NoSuchArabic.ttf");
    TextStyle style;
    // Three rounds of layout and drawing ask for the face again and again, yet the log may name
    // the file just once.
    for (int i = 0; i < 3; ++i) {
        const TextLine line = LayoutLine("سلام", style);
        ASSERT_EQ(line.runs.size(), 1u);
        // A width above zero shows that the replacement font has real glyphs for the word.
        EXPECT_GT(line.runs[0].width, 0);
        SurfacePtr surface(RenderText("سلام", style, 0));
        EXPECT_TRUE(surface);
    }
    EXPECT_EQ(Mentions("NoSuchArabic.ttf"), 1);
    EXPECT_EQ(Mentions("DejaVuSans.ttf"), 1);  // the line says what replaces it
}

TEST_F(MissingFontTest, MissingBoldFileFallsBackToRegularMadeBold) {
    auto& fonts = FontLibrary::Instance();
    // Replaces just the bold file; the regular one stays in place and is what the fallback builds
    // on.
    fonts.SetFontFile(FontFace::Latin, FontWeight::Bold, "/nonexistent/NoSuchBold.ttf");
    TextStyle style;
    style.weight = FontWeight::Bold;
    const int bold = MeasureText("Bold title", style, 0).width;
    style.weight = FontWeight::Regular;
    const int regular = MeasureText("Bold title", style, 0).width;
    EXPECT_GT(bold, regular);
    TTF_Font* font = fonts.Get(FontFace::Latin, 24, FontWeight::Bold);
    ASSERT_TRUE(font);
    // The style bit shows that SDL_ttf is thickening the glyphs itself, as it must when the file
    // loaded is the regular one.
    EXPECT_TRUE(TTF_GetFontStyle(font) & TTF_STYLE_BOLD);
    EXPECT_EQ(Mentions("NoSuchBold.ttf"), 1);
}

TEST_F(MissingFontTest, NoFontsAtAllDrawsNothingAndDoesNotCrash) {
    auto& fonts = FontLibrary::Instance();
    for (int f = 0; f < FontLibrary::kFaceCount; ++f) {
        for (FontWeight w : {FontWeight::Regular, FontWeight::Bold}) {
            // Both weights of a face get the same name, and different faces get different ones, so
            // the log can be searched for a single face.
            fonts.SetFontFile(static_cast<FontFace>(f), w, "/nonexistent/face" + std::to_string(f) + ".ttf");
        }
    }
    TextStyle style;
    EXPECT_EQ(MeasureText("Hello سلام 日本 😀", style, 0).width, 0);
    EXPECT_EQ(RenderText("Hello سلام 日本 😀", style, 0), nullptr);
    EXPECT_EQ(RenderEmoji("😀"), nullptr);
    // With no glyphs to measure, the text is not too big at any size, so the search ends at the
    // maximum.
    EXPECT_EQ(BestFitSize("Hello", style, 100, 50, 10, 40), 40);
    EXPECT_EQ(fonts.Get(FontFace::Latin, 24, FontWeight::Regular), nullptr);
    // One line, even though the face was asked for at several sizes and through several functions.
    EXPECT_EQ(Mentions("face0.ttf"), 1);
}

TEST_F(TextShaperTest, FontsAreCachedPerSizeAndWeight) {
    auto& fonts = FontLibrary::Instance();
    TTF_Font* a = fonts.Get(FontFace::Latin, 24, FontWeight::Regular);
    // The same pointer comes back for the same face, size and weight, so the font belongs to the
    // library and callers must not close it.
    EXPECT_EQ(fonts.Get(FontFace::Latin, 24, FontWeight::Regular), a);
    EXPECT_NE(fonts.Get(FontFace::Latin, 30, FontWeight::Regular), a);
    EXPECT_NE(fonts.Get(FontFace::Latin, 24, FontWeight::Bold), a);
    // Here the bold file itself is loaded, so the font names its own style "Bold", unlike a
    // regular font thickened afterwards.
    EXPECT_EQ(std::string(TTF_FontFaceStyleName(fonts.Get(FontFace::Latin, 24, FontWeight::Bold))), "Bold");
    // The emoji font has a single bitmap size, so size and weight make no difference and both
    // requests share one font.
    EXPECT_EQ(fonts.Get(FontFace::Emoji, 12, FontWeight::Bold), fonts.Get(FontFace::Emoji, 48, FontWeight::Regular));
}

}  // namespace
}  // namespace engine
