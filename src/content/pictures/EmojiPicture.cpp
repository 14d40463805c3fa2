/*
 * Renders an emoji sequence with SDL_ttf, finds the pixels it covers, copies them centred onto a
 * transparent square and scales that to the requested side. One entry point borrows the font
 * library's shared font, the other takes the caller's; both run the same steps. Each intermediate
 * surface is freed as soon as the next step no longer needs it, on the failure paths too.
 */
#include "content/pictures/EmojiPicture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Sprite.h"

namespace content {
namespace {

constexpr int kMaxSize = 2048;
// Free space around the glyph, as a share of the side: rotated pictures keep their corners.
constexpr float kMargin = 0.04f;

struct Bounds {
    int x0, y0, x1, y1;  // x1, y1 exclusive
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// Reads pixels as 32-bit values with alpha in the top byte, so the surface must be ARGB8888. Alpha
// below 8 of 255 counts as uncovered, so a faint fringe does not widen the box.
Bounds CoveredBounds(SDL_Surface* s) {
    // Starts inside out, so the first covered pixel sets all four edges and a blank surface stays
    // Empty.
    Bounds b{s->w, s->h, 0, 0};
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) < 8) continue;
            b.x0 = std::min(b.x0, x);
            b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x + 1);
            b.y1 = std::max(b.y1, y + 1);
        }
    }
    return b;
}

}  // namespace

SDL_Surface* RenderEmojiPicture(std::string_view utf8, int sizePx) {
    TTF_Font* font = engine::FontLibrary::Instance().Get(engine::FontFace::Emoji, kEmojiPictureSize, engine::FontWeight::Regular);
    return RenderEmojiPictureWith(font, utf8, sizePx);
}

SDL_Surface* RenderEmojiPictureWith(TTF_Font* font, std::string_view utf8, int sizePx) {
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    const std::string text(utf8);
    if (text.empty() || sizePx < 1 || sizePx > kMaxSize) {
        engine::Log::Warning("Emoji picture '" + text + "' asked at " + std::to_string(sizePx) + " px: refused");
        return nullptr;
    }
    if (!font) {
        engine::Log::Error("Emoji picture '" + text + "': no emoji font");
        return nullptr;
    }
    // Zyyy is the script code for Common, the class most emoji belong to; script and direction are
    // set on the font object and stay set after this call.
    TTF_SetFontScriptName(font, "Zyyy");
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn) {
        engine::Log::Error("Emoji picture '" + text + "': " + TTF_GetError());
        return nullptr;
    }
    SDL_Surface* glyph = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    if (!glyph) return nullptr;

    const Bounds b = CoveredBounds(glyph);
    if (b.Empty()) {
        engine::Log::Error("Emoji picture '" + text + "': the emoji font draws nothing for it");
        SDL_FreeSurface(glyph);
        return nullptr;
    }
    // The glyph on a square of its larger side plus the margin, centred.
    const int w = b.x1 - b.x0, h = b.y1 - b.y0;
    // A 110 x 90 glyph gives 118 + 2 = 120, so it lands at (5, 15).
    const int side = static_cast<int>(std::max(w, h) * (1 + 2 * kMargin)) + 2;
    SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!square) {
        SDL_FreeSurface(glyph);
        return nullptr;
    }
    SDL_FillRect(square, nullptr, 0);
    // Copies colour and alpha unchanged; blending onto the clear square would darken
    // half-transparent edges.
    SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
    SDL_Rect from{b.x0, b.y0, w, h};
    SDL_Rect to{(side - w) / 2, (side - h) / 2, w, h};
    SDL_BlitSurface(glyph, &from, square, &to);
    SDL_FreeSurface(glyph);
    if (side == sizePx) return square;
    SDL_Surface* out = engine::ScaleSurface(square, sizePx, sizePx);
    SDL_FreeSurface(square);
    if (out) SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_BLEND);
    return out;
}

}  // namespace content
