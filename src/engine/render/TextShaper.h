#pragma once
// Text to pixels for every script the game speaks. Each line is split into runs by
// direction (FriBidi) and by the font that has the glyphs, each run is shaped by HarfBuzz
// inside SDL_ttf with its own script and direction, and the runs are laid out in visual
// order on a common baseline. Lines break at spaces, between CJK characters (with
// kinsoku), and inside a word only when the word alone is wider than the line.
//
// Rendered text is white with alpha = coverage by default, so one surface serves every
// colour through SDL_SetTextureColorMod. Colour emoji inside a text would be tinted too:
// for such a text (TextHasEmoji) pass the colour to RenderText instead.
// Nothing here caches rendered text: the caller keeps the texture while the text holds.
#include <SDL.h>

#include <string>
#include <string_view>

#include "engine/render/FontLibrary.h"

namespace engine {

enum class TextAlign {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
    int pixelSize = 24;   // em size in pixels
    FontWeight weight = FontWeight::Regular;
    TextAlign align = TextAlign::MiddleCenter;  // only the horizontal part is used here
    bool wrap = true;
    float lineSpacing = 1.0f;  // multiplies the distance between baselines
};

struct TextMeasure {
    int width = 0;   // the widest line
    int height = 0;  // top of the first line box to the bottom of the last
    int lines = 0;
    bool cutWord = false;  // a word was wider than the line and was cut inside
};

// Lays the text out in lines at most maxWidth wide (no limit when wrap is off or maxWidth
// <= 0; "\n" always starts a line) and returns the size of the block.
TextMeasure MeasureText(std::string_view utf8, const TextStyle& style, int maxWidth);

// The same layout drawn into a new ARGB8888 surface exactly MeasureText's size: as wide as
// the widest line, each line aligned inside that width by style.align (left, centre or
// right). Placing the block in its box, vertical alignment included, is the caller's part.
// Glyphs are drawn in colour (its alpha scales coverage); colour emoji in their own colours.
// Returns nullptr when nothing would be drawn (empty text, no usable font). Caller frees.
SDL_Surface* RenderText(std::string_view utf8, const TextStyle& style, int maxWidth,
                        SDL_Color colour = SDL_Color{255, 255, 255, 255});

// Whether the text holds a colour emoji (which SDL_SetTextureColorMod would tint).
bool TextHasEmoji(std::string_view utf8);

// The largest pixel size in [minSize, maxSize] whose layout (wrapped at boxWidth when
// style.wrap) fits boxWidth x boxHeight; minSize when even that does not fit.
int BestFitSize(std::string_view utf8, TextStyle style, int boxWidth, int boxHeight, int minSize, int maxSize);

// How a label fits its box: the size and whether it wraps.
struct TextFit {
    int pixelSize = 0;
    bool wrap = false;
    bool fits = false;  // false: even the last resort overflows the box (it is clipped)
};
// A label first shrinks on one line, from maxSize down to smallSize; only when it still
// does not fit does it wrap, between words, at the largest size from maxSize down that
// fits the box; below smallSize (down to minSize) only when nothing else fits. Without
// style.wrap it only shrinks.
TextFit FitText(std::string_view utf8, TextStyle style, int boxWidth, int boxHeight, int smallSize, int maxSize, int minSize);

// The text on one line at most maxWidth wide at style's size: itself when it fits, else
// cut after a whole character and ended with an ellipsis ("Maximilian-Alexa…"); a name in
// a narrow row reads this way rather than in letters too small to read.
std::string Ellipsize(std::string_view utf8, TextStyle style, int maxWidth);

// One emoji (a single grapheme: ZWJ sequences, flags and skin tones included) drawn by the
// colour emoji font at its only bitmap size (136 x 128 for Noto Color Emoji) into a new
// ARGB8888 surface, in its own colours. nullptr when the font is missing or lacks it.
SDL_Surface* RenderEmoji(std::string_view utf8);

}  // namespace engine
