#pragma once
// Layout behind TextShaper: a text is analysed once (paragraphs, bidi levels, the font of
// each character, where lines may break), then laid out at any size. BestFitSize lays
// the same analysis out at several sizes; RenderText draws the runs it returns.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextShaper.h"
#include "engine/render/UnicodeRanges.h"

namespace engine {

// A piece of a line shaped in one call: one font, one direction, one script.
struct TextRun {
    FontFace face = FontFace::Latin;
    bool rtl = false;
    std::string script;      // ISO 15924 tag HarfBuzz shapes it with ("Arab", "Deva", ...)
    std::string text;        // UTF-8, logical order
    std::size_t begin = 0;   // byte range in TextLayout::Text()
    std::size_t end = 0;
    int x = 0;               // left edge from the left of the line (runs are in visual order)
    int width = 0;
    int ascent = 0;          // line box of its font above / below the baseline
    int descent = 0;
};

struct TextLine {
    std::vector<TextRun> runs;  // left to right as seen
    int width = 0;
    int ascent = 0;
    int descent = 0;
    int baseline = 0;           // from the top of the block
    bool rtl = false;           // paragraph direction
};

struct TextBlock {
    std::vector<TextLine> lines;
    int width = 0;
    int height = 0;
    bool cutWord = false;  // a word wider than the line was cut between its characters
};

class TextLayout {
public:
    explicit TextLayout(std::string_view utf8);

    // Lines at most maxWidth wide when style.wrap and maxWidth > 0.
    TextBlock Layout(const TextStyle& style, int maxWidth) const;

    // The analysed text: the input with malformed UTF-8 replaced by U+FFFD and control
    // characters by spaces. Run byte ranges refer to it.
    const std::string& Text() const { return text; }
    bool HasEmoji() const;

private:
    struct Paragraph {
        std::vector<char32_t> cps;
        std::vector<std::uint32_t> offsets;   // byte offset of each code point, plus the end
        std::vector<unsigned char> levels;    // bidi embedding levels
        std::vector<FontFace> faces;
        std::vector<unicode::Script> scripts; // resolved: Common only where nothing decides
        std::vector<unsigned char> breakBefore;   // a line may start here
        std::vector<unsigned char> clusterStart;  // a word may be cut here when it must
        bool rtl = false;
    };

    class Sizer;
    void Analyse(Paragraph& p, bool textRtl) const;
    TextLine BuildLine(const Paragraph& p, std::size_t from, std::size_t to, Sizer& sizer) const;
    int MeasureRange(const Paragraph& p, std::size_t from, std::size_t to, Sizer& sizer) const;
    void BreakParagraph(const Paragraph& p, int maxWidth, Sizer& sizer, std::vector<TextLine>& out, bool& cutWord) const;

    std::string text;
    std::vector<Paragraph> paragraphs;
    FontFace defaultFace = FontFace::Latin;  // sizes empty lines
};

// Tells HarfBuzz (through SDL_ttf) how to shape the next run with this font.
void SetRunShaping(TTF_Font* font, const char* script, bool rtl);
// Colour emoji come in one bitmap size; this scales them to text of pixelSize.
float EmojiScale(TTF_Font* emojiFont, int pixelSize);

TextBlock LayoutText(std::string_view utf8, const TextStyle& style, int maxWidth);
// The first line of the text laid out without wrapping: its runs in visual order.
TextLine LayoutLine(std::string_view utf8, const TextStyle& style);

}  // namespace engine
