// Sections: analysis (paragraphs, bidi, fonts, break points) -> sizing fonts (Sizer) ->
// building one line (runs in visual order) -> breaking a paragraph into lines -> Layout.
#include "engine/render/TextLayout.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine {

using unicode::Script;

namespace {

// Line box caps, in em. Noto Sans Arabic declares ascent 1.38 em and descent 0.73 em to make
// room for stacked marks, which would make every Arabic line half again as tall as a Latin
// one; real UI text stays within these and the rare taller ink may reach into the next line.
constexpr float kMaxLineAscent = 1.16f;
constexpr float kMaxLineDescent = 0.45f;

// The result is a preference: Analyse checks that the face has the character and otherwise asks
// FirstProviding.
FontFace FaceFor(Script script) {
    switch (script) {
        case Script::Latin:
        case Script::Greek:
        case Script::Cyrillic: return FontFace::Latin;
        case Script::Arabic: return FontFace::Arabic;
        case Script::Devanagari: return FontFace::Devanagari;
        case Script::Han:
        case Script::Hiragana:
        case Script::Katakana:
        case Script::Hangul:
        case Script::CjkSymbol: return FontFace::CJK;
        default: return FontFace::Fallback;
    }
}

// Japanese mixes kanji and kana in every phrase; shaping them as one run changes nothing
// for horizontal CJK text and saves a shaping call per script switch.
Script ScriptGroup(Script script) {
    // Used for comparing neighbours, while the stored scripts stay exact: RunScript still needs to
    // tell kana from Han. Hangul is not merged and keeps runs of its own.
    switch (script) {
        case Script::Hiragana:
        case Script::Katakana:
        case Script::CjkSymbol: return Script::Han;
        default: return script;
    }
}

// The tag for text without a script of its own, such as a line of digits or a space measured
// alone.
const char* DefaultScriptTag(FontFace face) {
    switch (face) {
        case FontFace::Latin: return "Latn";
        case FontFace::Arabic: return "Arab";
        case FontFace::Devanagari: return "Deva";
        case FontFace::CJK: return "Hani";
        default: return "Zyyy";
    }
}

FontFace FirstProviding(char32_t cp, FontFace preferred) {
    auto& fonts = FontLibrary::Instance();
    // The order of this list decides when several faces have the character. When none has it, the
    // preferred face is returned, so that each character still ends up with a face.
    for (FontFace face : {FontFace::Latin, FontFace::CJK, FontFace::Arabic, FontFace::Devanagari, FontFace::Fallback}) {
        if (fonts.Provides(face, cp)) return face;
    }
    return preferred;
}

// Digits, punctuation and spaces are Common and combining marks are Inherited, so none of them
// counts as a letter.
bool IsLetter(char32_t cp) {
    const Script s = unicode::ScriptOf(cp);
    return s != Script::Common && s != Script::Inherited;
}

// Control characters would show as boxes; tabs and stray controls become spaces.
std::string Sanitise(std::string_view utf8) {
    // Offsets in the layout refer to this copy, not to the caller's string: a bad byte replaced by
    // three bytes shifts whatever follows it.
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        const char32_t cp = unicode::DecodeUtf8(utf8, pos);
        // Decoding moves pos past the character and gives U+FFFD for malformed input. A U+FFFD
        // that took three bytes starting with 0xEF is copied as it stands; in other cases its
        // proper encoding is written, so later passes decode the same character again.
        if (cp == 0xFFFD && !(pos - start == 3 && static_cast<unsigned char>(utf8[start]) == 0xEF)) {
            out += "\xEF\xBF\xBD";
        } else if (cp < 0x20 && cp != '\n' && cp != '\r') {
            // Line feeds and carriage returns do not come here, because the constructor splits
            // paragraphs at them.
            out += ' ';
        } else if (cp == 0x7F) {
            out += ' ';
        } else {
            out.append(utf8.substr(start, pos - start));
        }
    }
    return out;
}

}  // namespace

float EmojiScale(TTF_Font* emojiFont, int pixelSize) {
    // Noto Color Emoji draws its 109-px strike in 128-px cells: an emoji stands 1.17 em tall.
    constexpr float kEmojiCellPerEm = 128.0f / 109.0f;
    const int cell = emojiFont ? TTF_FontHeight(emojiFont) : 0;
    // At 20 px an emoji should stand 20 * 128 / 109 = 23.5 px tall, so a font height of 128 gives
    // a factor of about 0.18. Without a font or a height the factor is 1, which also avoids
    // dividing by zero.
    return cell > 0 ? pixelSize * kEmojiCellPerEm / cell : 1.0f;
}

// SDL_ttf keeps both settings on the font until they are changed, so they must be set again before
// each run is measured; the run before may have left another script or direction.
void SetRunShaping(TTF_Font* font, const char* script, bool rtl) {
    TTF_SetFontScriptName(font, script);
    TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

// ---------------------------------------------------------------------------------------
// Analysis

TextLayout::TextLayout(std::string_view utf8) : text(Sanitise(utf8)) {
    // The first strong character of the whole text decides the direction of paragraphs
    // that have none of their own (a line of digits under an Arabic title stays RTL).
    bool textRtl = false;
    // Digits, spaces and other characters without a strong direction are passed over. If no strong
    // one turns up, the text counts as left to right.
    for (std::size_t pos = 0; pos < text.size();) {
        const FriBidiCharType type = fribidi_get_bidi_type(unicode::DecodeUtf8(text, pos));
        if (type == FRIBIDI_TYPE_LTR) break;
        if (type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL) {
            textRtl = true;
            break;
        }
    }

    // Empty text has no paragraphs, so Layout returns a block without lines for it.
    if (text.empty()) return;
    std::size_t pos = 0;
    Paragraph current;
    auto finish = [&](std::uint32_t endOffset) {
        // This closing entry makes offsets one longer than cps, so a character range [from, to)
        // maps to the bytes from offsets[from] to offsets[to], even at the paragraph's end.
        current.offsets.push_back(endOffset);
        Analyse(current, textRtl);
        paragraphs.push_back(std::move(current));
        current = Paragraph{};
    };
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t cp = unicode::DecodeUtf8(text, pos);
        if (cp == '\n' || cp == '\r' || cp == 0x2028 || cp == 0x2029) {
            // The paragraph ends where the break character starts, which keeps the break itself
            // out of the bytes that are shaped.
            finish(static_cast<std::uint32_t>(start));
            // A carriage return with a line feed is one break; counted separately they would add
            // an empty paragraph.
            if (cp == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
            continue;
        }
        current.cps.push_back(cp);
        current.offsets.push_back(static_cast<std::uint32_t>(start));
    }
    // The last paragraph has no break to close it. Text that ends in a line feed gets an empty one
    // here: "a\n" gives two paragraphs and therefore two lines.
    finish(static_cast<std::uint32_t>(text.size()));
    for (const Paragraph& p : paragraphs) {
        if (!p.cps.empty()) {
            // Empty paragraphs have no face to take a height from; BuildLine uses this one for
            // them.
            defaultFace = p.faces.front();
            break;
        }
    }
}

bool TextLayout::HasEmoji() const {
    for (const Paragraph& p : paragraphs) {
        if (std::find(p.faces.begin(), p.faces.end(), FontFace::Emoji) != p.faces.end()) return true;
    }
    return false;
}

// Fills the arrays that run parallel to cps. The order of the passes matters: emoji claim their
// characters first, then letters, then neutral characters, then marks, and `assigned` keeps a
// later pass from overriding an earlier one. Break points come last because they read the faces
// and clusters.
void TextLayout::Analyse(Paragraph& p, bool textRtl) const {
    const std::size_t n = p.cps.size();
    // These defaults remain when the paragraph is empty or the bidi call fails: the characters
    // then follow the direction of the whole text.
    p.levels.assign(n, textRtl ? 1 : 0);
    p.faces.assign(n, FontFace::Latin);
    p.scripts.assign(n, Script::Common);
    p.breakBefore.assign(n, 0);
    p.clusterStart.assign(n, 1);
    p.rtl = textRtl;
    if (n == 0) return;

    // Bidi levels.
    std::vector<FriBidiChar> chars(p.cps.begin(), p.cps.end());
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    fribidi_get_bidi_types(chars.data(), static_cast<FriBidiStrIndex>(n), types.data());
    fribidi_get_bracket_types(chars.data(), static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
    // The weak base types give way to the paragraph's own first strong character; the text's
    // direction counts when there is none.
    FriBidiParType base = textRtl ? FRIBIDI_PAR_WRTL : FRIBIDI_PAR_WLTR;
    // FriBidi returns 0 on failure. On success it has also written the direction it settled on
    // into base.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), static_cast<FriBidiStrIndex>(n), &base,
                                            levels.data()) != 0) {
        p.rtl = FRIBIDI_IS_RTL(base);
        for (std::size_t i = 0; i < n; ++i) p.levels[i] = static_cast<unsigned char>(levels[i]);
        // Trailing white space takes the paragraph level (rule L1), so it stays at the end.
        for (std::size_t i = n; i-- > 0 && FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(types[i]);) {
            p.levels[i] = p.rtl ? 1 : 0;
        }
    }

    auto& fonts = FontLibrary::Instance();
    std::vector<unsigned char> assigned(n, 0);

    // Emoji sequences: one cluster each, drawn by the colour font.
    for (std::size_t i = 0; i < n;) {
        const char32_t cp = p.cps[i];
        const char32_t next = i + 1 < n ? p.cps[i + 1] : 0;
        bool emoji = false;
        if (unicode::IsRegionalIndicator(cp)) {
            emoji = true;
        } else if (next == 0xFE0E) {
            // U+FE0E asks for the text style, so it is tested ahead of the characters that are
            // emoji by default.
            emoji = false;
        } else if (unicode::IsEmojiPresentation(cp)) {
            emoji = true;
        } else if ((next == 0xFE0F || unicode::IsEmojiModifier(next)) && unicode::IsPictographic(cp)) {
            emoji = true;
        } else if ((cp == '#' || cp == '*' || (cp >= '0' && cp <= '9')) &&
                   (next == 0x20E3 || (next == 0xFE0F && i + 2 < n && p.cps[i + 2] == 0x20E3))) {
            // A keycap: a digit, # or * followed by U+20E3, with or without U+FE0F between them.
            emoji = true;
        }
        // If the emoji font lacks the character, it is left to the passes below, which look for
        // another face.
        if (!emoji || !fonts.Provides(FontFace::Emoji, cp)) {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        // Flags are pairs of regional indicators, so four in a row make two clusters.
        if (unicode::IsRegionalIndicator(cp) && j < n && unicode::IsRegionalIndicator(p.cps[j])) ++j;
        for (;;) {
            while (j < n && (p.cps[j] == 0xFE0F || p.cps[j] == 0x20E3 || unicode::IsEmojiModifier(p.cps[j]) ||
                             unicode::IsEmojiTag(p.cps[j]))) {
                ++j;
            }
            // A joiner is taken together with the pictograph after it, and the loop then collects
            // that one's modifiers too. A person, a skin tone, a joiner and a laptop form one
            // cluster of four characters.
            if (j + 1 < n && p.cps[j] == 0x200D && unicode::IsPictographic(p.cps[j + 1])) {
                j += 2;
                continue;
            }
            break;
        }
        for (std::size_t k = i; k < j; ++k) {
            p.faces[k] = FontFace::Emoji;
            // The other characters of the sequence are no cluster starts, which rules out both a
            // line break and a cut inside it.
            p.clusterStart[k] = k == i;
            assigned[k] = 1;
        }
        i = j;
    }

    // Characters of a script take that script's face, or the first face that has them.
    for (std::size_t i = 0; i < n; ++i) {
        if (assigned[i]) continue;
        const Script s = unicode::ScriptOf(p.cps[i]);
        // Stored even for characters skipped on the next line: the later passes tell neutral
        // characters from marks by it.
        p.scripts[i] = s;
        if (s == Script::Common || s == Script::Inherited) continue;
        const FontFace preferred = FaceFor(s);
        p.faces[i] = fonts.Provides(preferred, p.cps[i]) ? preferred : FirstProviding(p.cps[i], preferred);
        assigned[i] = 1;
    }

    // Digits, punctuation and spaces join the text before them, else the text after them.
    const auto isStrong = [&](std::size_t i) {
        // Emoji are excluded so that digits and spaces beside them do not take the colour font.
        return assigned[i] && p.faces[i] != FontFace::Emoji && p.scripts[i] != Script::Common &&
               p.scripts[i] != Script::Inherited;
    };
    std::vector<std::ptrdiff_t> nextStrong(n + 1, -1);
    // Entry i holds the nearest strong character at or after i. The extra entry at n stays -1, so
    // the backward scan needs no special case at the end.
    for (std::size_t i = n; i-- > 0;) nextStrong[i] = isStrong(i) ? static_cast<std::ptrdiff_t>(i) : nextStrong[i + 1];
    std::ptrdiff_t prevStrong = -1;
    for (std::size_t i = 0; i < n; ++i) {
        if (isStrong(i)) {
            prevStrong = static_cast<std::ptrdiff_t>(i);
            continue;
        }
        if (assigned[i] || p.scripts[i] != Script::Common) continue;
        const char32_t cp = p.cps[i];
        const std::ptrdiff_t after = nextStrong[i];
        // In "3 apples" the digit and the space have no letter before them and take the face of
        // the "a"; in "apples 3" they take that of the "s". A neighbour counts only if its face
        // has the character.
        if (prevStrong >= 0 && fonts.Provides(p.faces[prevStrong], cp)) {
            p.faces[i] = p.faces[prevStrong];
            p.scripts[i] = p.scripts[prevStrong];
        } else if (after >= 0 && fonts.Provides(p.faces[after], cp)) {
            p.faces[i] = p.faces[after];
            p.scripts[i] = p.scripts[after];
        } else {
            // The script stays Common here; a run made up of such characters gets its tag from
            // DefaultScriptTag.
            p.faces[i] = fonts.Provides(FontFace::Latin, cp) ? FontFace::Latin : FirstProviding(cp, FontFace::Latin);
        }
        assigned[i] = 1;
    }

    // Combining marks and joiners stay with their base.
    for (std::size_t i = 0; i < n; ++i) {
        if (assigned[i]) continue;
        if (i > 0) {
            // Going forward passes a base's face and script along a whole row of marks. A mark at
            // the very start has no base and keeps the defaults.
            p.faces[i] = p.faces[i - 1];
            p.scripts[i] = p.scripts[i - 1];
        }
        assigned[i] = 1;
    }

    // Where a word may be cut when it must, and where a line may start.
    for (std::size_t i = 1; i < n; ++i) {
        if (p.faces[i] == FontFace::Emoji) continue;  // decided with the sequence
        // Marks stay with the character before them, and a character after a joiner stays with the
        // joiner.
        p.clusterStart[i] = !(unicode::IsExtender(p.cps[i]) || unicode::JoinsNext(p.cps[i - 1]));
    }
    const auto ideographic = [&](std::size_t i) {
        return unicode::BreaksLikeIdeograph(p.cps[i]) || p.faces[i] == FontFace::Emoji;
    };
    for (std::size_t i = 1; i < n; ++i) {
        const char32_t prev = p.cps[i - 1];
        const char32_t cur = p.cps[i];
        bool allowed = false;
        // The first test that matches decides. No line starts with a space, so in "a  b" with two
        // spaces only the "b" may start one.
        if (!p.clusterStart[i] || unicode::IsBreakSpace(cur)) {
            allowed = false;
        } else if (unicode::IsBreakSpace(prev)) {
            // A space before the character settles it, ahead of the rules that forbid breaks
            // around punctuation.
            allowed = true;
        } else if (unicode::NoBreakBefore(cur) || unicode::NoBreakAfter(prev)) {
            allowed = false;
        } else if (ideographic(i - 1) || ideographic(i)) {
            allowed = true;
        } else if ((prev == '-' || prev == 0x2010) && i >= 2 && IsLetter(p.cps[i - 2]) && IsLetter(cur)) {
            // "well-known" may break after its hyphen, while "3-4" and "-5" stay whole because
            // letters are required on both sides.
            allowed = true;
        }
        p.breakBefore[i] = allowed;
    }
}

// ---------------------------------------------------------------------------------------
// Fonts at the size being laid out

class TextLayout::Sizer {
public:
    struct Face {
        bool loaded = false;
        TTF_Font* font = nullptr;
        float scale = 1.0f;  // emoji only: their single bitmap size scaled to the text
        int ascent = 0;
        int descent = 0;
    };

    // A size below 1 is raised to 1 before a font is asked for.
    Sizer(int pixelSize, FontWeight weight) : pixelSize(std::max(1, pixelSize)), weight(weight) {}

    const Face& Of(FontFace face) {
        Face& f = faces[static_cast<int>(face)];
        if (f.loaded) return f;
        // Records the attempt, not its success: when no font is found, later calls return the same
        // empty entry without asking again. Its zero ascent and descent add no height, and Measure
        // gives 0 for it.
        f.loaded = true;
        f.font = FontLibrary::Instance().Get(face, pixelSize, weight);
        if (!f.font) return f;
        if (face == FontFace::Emoji) {
            f.scale = EmojiScale(f.font, pixelSize);
            f.ascent = static_cast<int>(std::lround(TTF_FontAscent(f.font) * f.scale));
            // SDL_ttf reports the descent as a negative number; here it is a positive distance
            // below the baseline.
            f.descent = static_cast<int>(std::lround(-TTF_FontDescent(f.font) * f.scale));
        } else {
            // At 20 px a declared ascent of 1.38 em would be about 28 px and is held to ceil(23.2)
            // = 24. Faces below the cap keep their own value.
            f.ascent = std::min(TTF_FontAscent(f.font), static_cast<int>(std::ceil(kMaxLineAscent * pixelSize)));
            f.descent = std::min(-TTF_FontDescent(f.font), static_cast<int>(std::ceil(kMaxLineDescent * pixelSize)));
        }
        return f;
    }

    int Measure(FontFace face, const char* script, bool rtl, std::string_view utf8) {
        const Face& f = Of(face);
        if (!f.font || utf8.empty()) return 0;
        // SDL_ttf wants a terminated string, which a view into the text does not provide. The
        // member buffer keeps its memory from one call to the next.
        buffer.assign(utf8);
        SetRunShaping(f.font, script, rtl);
        int w = 0;
        int h = 0;
        if (TTF_SizeUTF8(f.font, buffer.c_str(), &w, &h) != 0) return 0;
        // The emoji font measures in the pixels of its bitmaps, so the width is scaled to the text
        // size just as ascent and descent are.
        return face == FontFace::Emoji ? static_cast<int>(std::lround(w * f.scale)) : w;
    }

    // Spaces recur at every break opportunity; their width is shaped once per face.
    int SpaceWidth(FontFace face, char32_t cp) {
        for (const SpaceEntry& e : spaces) {
            if (e.face == face && e.cp == cp) return e.width;
        }
        // Zeroed, so the string is terminated after one to three bytes. The branches below cover
        // code points up to U+FFFF: U+3000 becomes E3 80 80.
        char utf8[5] = {};
        if (cp < 0x80) {
            utf8[0] = static_cast<char>(cp);
        } else if (cp < 0x800) {
            utf8[0] = static_cast<char>(0xC0 | (cp >> 6));
            utf8[1] = static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            utf8[0] = static_cast<char>(0xE0 | (cp >> 12));
            utf8[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            utf8[2] = static_cast<char>(0x80 | (cp & 0x3F));
        }
        const int width = Measure(face, DefaultScriptTag(face), false, utf8);
        spaces.push_back({face, cp, width});
        return width;
    }

private:
    struct SpaceEntry {
        FontFace face;
        char32_t cp;
        int width;
    };
    int pixelSize;
    FontWeight weight;
    Face faces[FontLibrary::kFaceCount];
    std::vector<SpaceEntry> spaces;
    std::string buffer;
};

// ---------------------------------------------------------------------------------------
// One line

namespace {

// A half-open range of character indices in a paragraph, in reading order.
struct LogicalRun {
    std::size_t from;
    std::size_t to;
};

// Cuts the range at each change of level, face or script group, because a shaping call works with
// one direction, one font and one script. An empty range gives no runs, which BuildLine treats as
// an empty line.
template <class Paragraph>
std::vector<LogicalRun> SplitRuns(const Paragraph& p, std::size_t from, std::size_t to) {
    std::vector<LogicalRun> runs;
    for (std::size_t k = from; k < to;) {
        std::size_t m = k + 1;
        while (m < to && p.levels[m] == p.levels[k] && p.faces[m] == p.faces[k] &&
               ScriptGroup(p.scripts[m]) == ScriptGroup(p.scripts[k])) {
            ++m;
        }
        runs.push_back({k, m});
        k = m;
    }
    return runs;
}

// Picks the single script tag under which a run is shaped. The range must not be empty, since its
// first character is read at once.
template <class Paragraph>
const char* RunScript(const Paragraph& p, LogicalRun run) {
    const FontFace face = p.faces[run.from];
    if (face == FontFace::Emoji) return "Zyyy";
    if (ScriptGroup(p.scripts[run.from]) == Script::Han) {
        bool hiragana = false;
        bool katakana = false;
        for (std::size_t k = run.from; k < run.to; ++k) {
            // One Han character settles the tag for the whole run. Kana alone gives Hira if there
            // is any hiragana and Kana otherwise; a run of CJK symbols falls back to Hani.
            if (p.scripts[k] == Script::Han) return "Hani";
            hiragana |= p.scripts[k] == Script::Hiragana;
            katakana |= p.scripts[k] == Script::Katakana;
        }
        return hiragana ? "Hira" : katakana ? "Kana" : "Hani";
    }
    for (std::size_t k = run.from; k < run.to; ++k) {
        if (p.scripts[k] != Script::Common && p.scripts[k] != Script::Inherited) return unicode::ScriptTag(p.scripts[k]);
    }
    return DefaultScriptTag(face);
}

}  // namespace

// Shapes the range by itself, without the influence of the text around it. BreakParagraph
// therefore treats sums of these widths as an estimate and checks them against a built line.
int TextLayout::MeasureRange(const Paragraph& p, std::size_t from, std::size_t to, Sizer& sizer) const {
    int width = 0;
    for (const LogicalRun& run : SplitRuns(p, from, to)) {
        const std::string_view bytes(text.data() + p.offsets[run.from], p.offsets[run.to] - p.offsets[run.from]);
        width += sizer.Measure(p.faces[run.from], RunScript(p, run), p.levels[run.from] & 1, bytes);
    }
    return width;
}

TextLine TextLayout::BuildLine(const Paragraph& p, std::size_t from, std::size_t to, Sizer& sizer) const {
    TextLine line;
    line.rtl = p.rtl;
    const std::vector<LogicalRun> logical = SplitRuns(p, from, to);
    // Kept parallel to the runs in reading order, since the reordering below works on levels and
    // indices before it moves any run.
    std::vector<unsigned char> levels;
    for (const LogicalRun& run : logical) {
        TextRun r;
        r.face = p.faces[run.from];
        // Odd levels run right to left, even ones left to right.
        r.rtl = p.levels[run.from] & 1;
        r.script = RunScript(p, run);
        r.begin = p.offsets[run.from];
        r.end = p.offsets[run.to];
        r.text = text.substr(r.begin, r.end - r.begin);
        r.width = sizer.Measure(r.face, r.script.c_str(), r.rtl, r.text);
        const Sizer::Face& f = sizer.Of(r.face);
        r.ascent = f.ascent;
        r.descent = f.descent;
        line.runs.push_back(std::move(r));
        levels.push_back(p.levels[run.from]);
    }

    // Visual order (rule L2): from the highest level down to the lowest odd one, reverse
    // every stretch of runs at that level or above.
    if (!levels.empty()) {
        const unsigned char highest = *std::max_element(levels.begin(), levels.end());
        // 255 stands for no odd level. It lies above any level FriBidi gives, so the loop below
        // does not run for a purely left-to-right line.
        unsigned char lowestOdd = 255;
        for (unsigned char level : levels) {
            if (level & 1) lowestOdd = std::min(lowestOdd, level);
        }
        std::vector<std::size_t> order(levels.size());
        std::iota(order.begin(), order.end(), 0);
        // With levels 0 1 2 1 0, the pass for level 2 turns one run around and changes nothing;
        // the pass for level 1 reverses the middle three, so the order becomes 0 3 2 1 4.
        for (int level = highest; level >= lowestOdd && level > 0; --level) {
            for (std::size_t i = 0; i < order.size();) {
                if (levels[order[i]] < level) {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < order.size() && levels[order[j]] >= level) ++j;
                std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j));
                i = j;
            }
        }
        std::vector<TextRun> visual;
        visual.reserve(order.size());
        // Each index occurs once in order, so no run is moved from twice.
        for (std::size_t index : order) visual.push_back(std::move(line.runs[index]));
        line.runs = std::move(visual);
    }

    for (TextRun& run : line.runs) {
        // Set after the reordering, because x counts from the left edge in visual order. The line
        // takes the largest ascent and descent of its runs.
        run.x = line.width;
        line.width += run.width;
        line.ascent = std::max(line.ascent, run.ascent);
        line.descent = std::max(line.descent, run.descent);
    }
    if (line.runs.empty()) {
        // An empty line is as tall as a line of the face the paragraph would have used.
        const Sizer::Face& f = sizer.Of(defaultFace == FontFace::Emoji ? FontFace::Latin : defaultFace);
        line.ascent = f.ascent;
        line.descent = f.descent;
    }
    return line;
}

// ---------------------------------------------------------------------------------------
// Breaking a paragraph

void TextLayout::BreakParagraph(const Paragraph& p, int maxWidth, Sizer& sizer, std::vector<TextLine>& out,
                                bool& cutWord) const {
    const std::size_t n = p.cps.size();
    // Most labels fit on one line: one shaping pass and no segment measuring.
    TextLine whole = BuildLine(p, 0, n, sizer);
    // An empty paragraph would pass here too, but Layout sends those straight to BuildLine.
    if (whole.width <= maxWidth) {
        out.push_back(std::move(whole));
        return;
    }

    // Pieces between break opportunities; their trailing spaces hang past the line end.
    struct Piece {
        // From begin to contentEnd lies the visible part, from there to end its trailing spaces.
        // The end of one piece is the begin of the next, so together they cover the paragraph.
        std::size_t begin;
        std::size_t contentEnd;
        std::size_t end;
        int contentWidth;
        int spaceWidth;
    };
    std::vector<Piece> pieces;
    for (std::size_t begin = 0; begin < n;) {
        std::size_t end = begin + 1;
        std::size_t contentEnd = begin;
        for (;;) {
            while (end < n && !p.breakBefore[end]) ++end;
            contentEnd = end;
            while (contentEnd > begin && unicode::IsBreakSpace(p.cps[contentEnd - 1])) --contentEnd;
            // Leading spaces belong to the word after them, or they would make a line of their own.
            if (contentEnd > begin || end == n) break;
            // There have been only spaces so far, so the piece goes on past this break point to
            // the next one.
            ++end;
        }
        int spaceWidth = 0;
        // Kept apart from the content width, because these spaces take up room only when another
        // piece follows on the same line.
        for (std::size_t k = contentEnd; k < end; ++k) spaceWidth += sizer.SpaceWidth(p.faces[k], p.cps[k]);
        pieces.push_back({begin, contentEnd, end, MeasureRange(p, begin, contentEnd, sizer), spaceWidth});
        begin = end;
    }

    // A word wider than the line is cut between clusters: it becomes one piece per cluster.
    auto splitIntoClusters = [&](std::size_t index) {
        // A copy, because the vector it came from is changed further down.
        const Piece word = pieces[index];
        std::vector<Piece> clusters;
        for (std::size_t a = word.begin; a < word.contentEnd;) {
            std::size_t b = a + 1;
            while (b < word.contentEnd && !p.clusterStart[b]) ++b;
            // Each cluster gets no spaces of its own; the word's trailing ones are handed to the
            // last cluster below.
            clusters.push_back({a, b, b, MeasureRange(p, a, b, sizer), 0});
            a = b;
        }
        // A single cluster cannot be cut. It stays one piece and may stick out past the line's
        // width.
        if (clusters.size() < 2) return false;
        // Between ideographs a line may break anyway; only a cut through a word counts.
        for (std::size_t k = word.begin + 1; k < word.contentEnd; ++k) {
            if (!p.breakBefore[k]) cutWord = true;
        }
        // Without this the word's trailing spaces would belong to no piece, and the spacing before
        // the next word would be lost from the sum.
        clusters.back().end = word.end;
        clusters.back().spaceWidth = word.spaceWidth;
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(index));
        pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(index), clusters.begin(), clusters.end());
        return true;
    };

    for (std::size_t first = 0; first < pieces.size();) {
        // Checking the first piece is enough: a word that is too wide further on does not fit
        // either, so it ends the line and comes first on the next one.
        if (pieces[first].contentWidth > maxWidth) splitIntoClusters(first);
        std::size_t last = first + 1;  // one past the last piece on this line
        int width = pieces[first].contentWidth + pieces[first].spaceWidth;
        while (last < pieces.size()) {
            // At a width of 100, two pieces of 40 with spaces of 5 fill 90, and a third of 30
            // moves to the next line. The candidate's own trailing spaces are not tested, since
            // they may hang over the edge.
            if (width + pieces[last].contentWidth > maxWidth) break;
            width += pieces[last].contentWidth + pieces[last].spaceWidth;
            ++last;
        }
        // The sum of pieces can differ from the shaped line by a pixel or so (kerning across
        // pieces); the shaped width decides, giving back pieces while it is too wide.
        for (;;) {
            const bool paragraphEnd = last == pieces.size();
            // A line inside the paragraph stops at its last visible character, so the spaces at
            // the break are neither measured nor drawn. The paragraph's last line keeps them.
            const std::size_t to = paragraphEnd ? n : pieces[last - 1].contentEnd;
            TextLine line = BuildLine(p, pieces[first].begin, to, sizer);
            // One piece stays on the line even when it is too wide; otherwise first would not
            // advance and the loop would not end.
            if (line.width > maxWidth && last - first > 1) {
                --last;
                continue;
            }
            out.push_back(std::move(line));
            break;
        }
        first = last;
    }
}

// ---------------------------------------------------------------------------------------
// Layout

TextBlock TextLayout::Layout(const TextStyle& style, int maxWidth) const {
    Sizer sizer(style.pixelSize, style.weight);
    TextBlock block;
    // A width of zero or less means no limit, so each paragraph then becomes one line.
    const bool wrap = style.wrap && maxWidth > 0;
    for (const Paragraph& p : paragraphs) {
        if (wrap && !p.cps.empty()) {
            BreakParagraph(p, maxWidth, sizer, block.lines, block.cutWord);
        } else {
            // An empty paragraph gives a line without runs, which still has a height and so keeps
            // the gap in the text.
            block.lines.push_back(BuildLine(p, 0, p.cps.size(), sizer));
        }
    }
    // A negative spacing would let the baselines run upwards, so it is raised to zero.
    const float spacing = std::max(0.0f, style.lineSpacing);
    int bottom = 0;
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        TextLine& line = block.lines[i];
        if (i == 0) {
            line.baseline = line.ascent;
        } else {
            const TextLine& above = block.lines[i - 1];
            // The spacing scales the distance between baselines, not the first line. With ascent
            // 19, descent 5 and spacing 1.25, the first baseline is at 19 and the second at 19 +
            // 24 * 1.25 = 49.
            line.baseline = above.baseline + static_cast<int>(std::lround((above.descent + line.ascent) * spacing));
        }
        // With tight spacing a tall line can reach lower than the one after it, so the lowest
        // point of all lines counts.
        bottom = std::max(bottom, line.baseline + line.descent);
        block.width = std::max(block.width, line.width);
    }
    block.height = bottom;
    return block;
}

// Analyses the text anew on each call. Code that tries several sizes or widths can keep one
// TextLayout and call Layout repeatedly, since that leaves the analysis unchanged.
TextBlock LayoutText(std::string_view utf8, const TextStyle& style, int maxWidth) {
    return TextLayout(utf8).Layout(style, maxWidth);
}

TextLine LayoutLine(std::string_view utf8, const TextStyle& style) {
    TextStyle single = style;
    // Without wrapping each paragraph is one line, and the first is returned: text after a line
    // break is left out. Empty input gives a default TextLine.
    single.wrap = false;
    TextBlock block = TextLayout(utf8).Layout(single, 0);
    return block.lines.empty() ? TextLine{} : std::move(block.lines.front());
}

}  // namespace engine
