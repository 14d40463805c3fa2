/*
 * Measures UTF-8 text, draws it into ARGB8888 surfaces and searches for the size or cut at which
 * it fits a box. Measuring and drawing both take their lines from TextLayout, and the searches
 * over sizes build one layout and ask it for a block at each size tried. Drawing goes run by run:
 * the font is fetched, set to the run's script and direction, rendered to a temporary surface and
 * blended onto the block so that all runs of a line share one baseline. Temporary surfaces live in
 * SurfaceHandle, and only the finished one is released to the caller.
 */
#include "engine/render/TextShaper.h"

#include "engine/core/UserText.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/SurfaceHandle.h"
#include "engine/render/TextLayout.h"
#include "engine/render/UnicodeRanges.h"

namespace engine {
namespace {

// Takes over the handle and gives back either the same surface or a converted copy, in which case
// the source is freed on return. Null passes straight through and a failed conversion also yields
// null, so callers need only one check after it.
SurfaceHandle ToArgb(SurfaceHandle surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    return SurfaceHandle(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// Straight-alpha "over", clipped to the destination. SDL's own blend would darken the
// edges of white text drawn onto a transparent surface.
void Composite(const SDL_Surface* src, SDL_Surface* dst, int dstX, int dstY) {
    // The loop bounds are in source coordinates. With dstX = -3 the first three source columns
    // fall left of the target, so x starts at 3 and out[3] is target column 0.
    const int x0 = std::max(0, -dstX);
    const int y0 = std::max(0, -dstY);
    const int x1 = std::min(src->w, dst->w - dstX);
    const int y1 = std::min(src->h, dst->h - dstY);
    for (int y = y0; y < y1; ++y) {
        // Pitch counts bytes and may include padding, so rows are stepped as bytes before the cast
        // to 32-bit pixels.
        const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + (y + dstY) * dst->pitch) + dstX;
        for (int x = x0; x < x1; ++x) {
            const Uint32 s = in[x];
            const Uint32 sa = s >> 24;
            if (sa == 0) continue;
            const Uint32 d = out[x];
            const Uint32 da = d >> 24;
            if (sa == 255 || da == 0) {
                out[x] = s;
                continue;
            }
            // The part of the old pixel that still shows through. Half-covered white (sa = 128)
            // over opaque black gives keep = 127 and a = 255, and each channel becomes 255 * 128 /
            // 255 = 128. Since sa is above 0 here, the division by a is never by zero.
            const Uint32 keep = da * (255 - sa) / 255;
            const Uint32 a = sa + keep;
            auto channel = [&](int shift) {
                const Uint32 sc = (s >> shift) & 0xFF;
                const Uint32 dc = (d >> shift) & 0xFF;
                return ((sc * sa + dc * keep) / a) << shift;
            };
            out[x] = (a << 24) | channel(16) | channel(8) | channel(0);
        }
    }
}

// Row of the baseline in a surface SDL_ttf rendered. It is the font's ascent, unless
// a glyph reached above or below the font's box: then the surface grew, and by above
// the ascent only if the ink rose there. SDL_ttf does not say which, so the glyphs'
// own extents tell; what they cannot explain is marks stacked by shaping, which stack
// upwards in the scripts we draw.
int BaselineRow(TTF_Font* font, const std::string& text, int surfaceHeight) {
    const int ascent = TTF_FontAscent(font);
    const int extra = surfaceHeight - TTF_FontHeight(font);
    if (extra <= 0) return ascent;
    int top = 0;
    int bottom = 0;
    // There is no step in the loop header: DecodeUtf8 moves pos past each character.
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = unicode::DecodeUtf8(text, pos);
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minX, &maxX, &minY, &maxY, &advance) == 0) {
            top = std::max(top, maxY);
            bottom = std::min(bottom, minY);
        }
    }
    const int above = std::max(0, top - ascent);
    // The descent is negative in SDL_ttf. Ink down to -12 in a font with descent -8 reaches 4 rows
    // below the box.
    const int below = std::max(0, -bottom + TTF_FontDescent(font));
    int shift = 0;
    // With 10 extra rows, 3 explained above and 4 below, the shift is 6: the 3 unexplained rows
    // count as stacked marks on top. When the glyphs explain more than there is, the rows are
    // shared in proportion: 5 extra with 6 above and 4 below gives 3.
    if (above + below <= extra) {
        shift = extra - below;
    } else {
        shift = extra * above / (above + below);
    }
    return ascent + std::clamp(shift, 0, extra);
}

void DrawRun(const TextRun& run, const TextStyle& style, SDL_Color colour, SDL_Surface* target, int lineX, int baseline) {
    TTF_Font* font = FontLibrary::Instance().Get(run.face, style.pixelSize, style.weight);
    if (!font || run.width <= 0) return;
    // Script and direction are state of the font, which several runs may share, so they are set
    // right before each render.
    SetRunShaping(font, run.script.c_str(), run.rtl);
    SurfaceHandle glyphs = ToArgb(SurfaceHandle(TTF_RenderUTF8_Blended(font, run.text.c_str(), colour)));
    if (!glyphs) return;
    int row = BaselineRow(font, run.text, glyphs->h);
    if (run.face == FontFace::Emoji) {
        const float scale = EmojiScale(font, style.pixelSize);
        const int h = std::max(1, static_cast<int>(std::lround(glyphs->h * scale)));
        // The bitmap is stretched to the width the layout gave the run, so its neighbours stay in
        // place. The baseline row has to shrink by the same factor as the height.
        SurfaceHandle scaled(SDL_CreateRGBSurfaceWithFormat(0, run.width, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!scaled || SDL_SoftStretchLinear(glyphs.get(), nullptr, scaled.get(), nullptr) != 0) return;
        glyphs = std::move(scaled);
        row = static_cast<int>(std::lround(row * scale));
    }
    // The surface's own baseline row lands on the line's baseline: with baseline 30 and row 24 its
    // top goes to row 6.
    Composite(glyphs.get(), target, lineX + run.x, baseline - row);
}

bool IsCentred(TextAlign align) {
    return align == TextAlign::UpperCenter || align == TextAlign::MiddleCenter || align == TextAlign::LowerCenter;
}

bool IsRight(TextAlign align) {
    return align == TextAlign::UpperRight || align == TextAlign::MiddleRight || align == TextAlign::LowerRight;
}

}  // namespace

TextMeasure MeasureText(std::string_view utf8, const TextStyle& style, int maxWidth) {
    const TextBlock block = TextLayout(utf8).Layout(style, maxWidth);
    return TextMeasure{block.width, block.height, static_cast<int>(block.lines.size()), block.cutWord};
}

SDL_Surface* RenderText(std::string_view utf8, const TextStyle& style, int maxWidth, SDL_Color colour) {
    const TextBlock block = TextLayout(utf8).Layout(style, maxWidth);
    if (block.width <= 0 || block.height <= 0) return nullptr;
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, block.width, block.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    // Starting fully transparent lets Composite copy the first glyph pixels unchanged; it blends
    // only where glyphs overlap.
    SDL_FillRect(surface.get(), nullptr, 0);
    for (const TextLine& line : block.lines) {
        int x = 0;
        if (IsCentred(style.align)) x = (block.width - line.width) / 2;
        if (IsRight(style.align)) x = block.width - line.width;
        for (const TextRun& run : line.runs) DrawRun(run, style, colour, surface.get(), x, line.baseline);
    }
    return surface.release();
}

// Halves the range between a size that fits and one that does not, relying on smaller sizes
// fitting whenever a larger one does. For 10 to 20 with 13 the largest fit, it tries 15, 12, 13
// and 14, then returns 13.
int BestFitSize(std::string_view utf8, TextStyle style, int boxWidth, int boxHeight, int minSize, int maxSize) {
    minSize = std::max(1, minSize);
    if (maxSize <= minSize) return minSize;
    const TextLayout layout(utf8);
    auto fits = [&](int size) {
        style.pixelSize = size;
        const TextBlock block = layout.Layout(style, boxWidth);
        return block.width <= boxWidth && block.height <= boxHeight;
    };
    if (fits(maxSize)) return maxSize;
    if (!fits(minSize)) return minSize;
    int fitting = minSize;   // known to fit
    int tooBig = maxSize;    // known not to
    while (tooBig - fitting > 1) {
        const int middle = fitting + (tooBig - fitting) / 2;
        (fits(middle) ? fitting : tooBig) = middle;
    }
    return fitting;
}

std::string Ellipsize(std::string_view utf8, TextStyle style, int maxWidth) {
    style.wrap = false;
    auto width = [&](const std::string& text) { return MeasureText(text, style, 0).width; };
    std::string whole(utf8);
    if (maxWidth <= 0 || width(whole) <= maxWidth) return whole;
    // The most whole characters that fit with the ellipsis after them.
    static const std::string kEllipsis = "\xE2\x80\xA6";
    // The whole text is already known to be too wide, so its full count serves as the upper bound.
    // If no count tried fits, fitting stays 0 and the ellipsis is returned alone.
    int fitting = 0, tooMany = UserText::CharacterCount(utf8);
    while (tooMany - fitting > 1) {
        const int middle = fitting + (tooMany - fitting) / 2;
        (width(UserText::Clean(utf8, middle) + kEllipsis) <= maxWidth ? fitting : tooMany) = middle;
    }
    return fitting > 0 ? UserText::Clean(utf8, fitting) + kEllipsis : kEllipsis;
}

TextFit FitText(std::string_view utf8, TextStyle style, int boxWidth, int boxHeight, int smallSize, int maxSize, int minSize) {
    // The order matters: each clamp uses the bound settled just before it, which keeps 1 <=
    // minSize <= smallSize <= maxSize.
    maxSize = std::max(1, maxSize);
    smallSize = std::clamp(smallSize, 1, maxSize);
    minSize = std::clamp(minSize, 1, smallSize);
    const TextLayout layout(utf8);
    const bool mayWrap = style.wrap;
    auto fits = [&](int size, bool wrap) {
        style.pixelSize = size;
        style.wrap = wrap;
        const TextBlock block = layout.Layout(style, wrap ? boxWidth : 0);
        // A size at which a word had to be cut counts as not fitting, unlike in BestFitSize.
        return block.width <= boxWidth && block.height <= boxHeight && !block.cutWord;
    };
    // The largest size in [low, high] that fits, when `low` does; sizes fit downwards.
    auto largest = [&](int low, int high, bool wrap) -> int {
        // Sizes start at 1, so 0 can mean that none fits, and the callers test it directly. An
        // empty range, as when minSize equals smallSize in the last resort, also ends here.
        if (low > high || !fits(low, wrap)) return 0;
        if (fits(high, wrap)) return high;
        int fitting = low, tooBig = high;
        while (tooBig - fitting > 1) {
            const int middle = fitting + (tooBig - fitting) / 2;
            (fits(middle, wrap) ? fitting : tooBig) = middle;
        }
        return fitting;
    };
    if (fits(maxSize, false)) return {maxSize, false, true};
    // A line's width grows in proportion to the size: start where that says it fits, so
    // that only a size or two is laid out (each new size opens a font).
    {
        style.pixelSize = maxSize;
        style.wrap = false;
        const TextBlock whole = layout.Layout(style, 0);
        int guess = maxSize - 1;
        if (whole.width > 0) guess = std::min(guess, static_cast<int>(double(maxSize) * boxWidth / whole.width));
        if (whole.height > 0) guess = std::min(guess, static_cast<int>(double(maxSize) * boxHeight / whole.height));
        guess = std::max(guess, smallSize);
        if (fits(guess, false)) {
            // Rounding down may have missed one size. maxSize itself has already failed, so it is
            // not tried again.
            if (guess + 1 < maxSize && fits(guess + 1, false)) ++guess;
            return {guess, false, true};
        }
        // Tries the two sizes just below the guess, then searches the rest. With guess 20 and
        // smallSize 12 that is 19, 18 and then 12 to 17.
        for (int size = guess - 1; size >= smallSize && size >= guess - 2; --size) {
            if (fits(size, false)) return {size, false, true};
        }
        if (guess - 3 >= smallSize) {
            if (int size = largest(smallSize, guess - 3, false)) return {size, false, true};
        }
    }
    if (mayWrap) {
        // Wrapping starts again from maxSize, because several lines may fit at a size where one
        // line was too wide.
        if (int size = largest(smallSize, maxSize, true)) return {size, true, true};
    }
    if (int size = largest(minSize, smallSize - 1, mayWrap)) return {size, mayWrap, true};
    return {minSize, mayWrap, false};
}

bool TextHasEmoji(std::string_view utf8) {
    const TextLayout layout(utf8);
    return layout.HasEmoji();
}

SDL_Surface* RenderEmoji(std::string_view utf8) {
    if (utf8.empty()) return nullptr;
    TTF_Font* font = FontLibrary::Instance().Get(FontFace::Emoji, 0, FontWeight::Regular);
    std::size_t pos = 0;
    // Only the first code point is looked up in the font; the whole sequence is then shaped
    // together.
    if (!font || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(unicode::DecodeUtf8(utf8, pos)))) return nullptr;
    SetRunShaping(font, "Zyyy", false);
    const std::string text(utf8);
    return ToArgb(SurfaceHandle(TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}))).release();
}

}  // namespace engine
