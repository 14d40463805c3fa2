/*
 * Renders digits with SDL_ttf and serves them as sprites of any height up to the master size. A
 * request goes through two caches: one master surface per digit, trimmed to its ink, and one
 * finished sprite per digit and height. The measuring functions use the same masters, so sizes
 * computed from them agree with the pictures.
 */
#include "game/games/g03_most_frequent_number/DigitGlyphs.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Sprite.h"

namespace game {
namespace {

constexpr int kMasterSize = 220;  // em size the digits are drawn at once

// A null ink with tried set means that drawing failed.
struct Master {
    SDL_Surface* ink = nullptr;  // trimmed to the digit's ink
    bool tried = false;
};

// Indexed by the digit itself, so slot 0 stays empty. The array owns the surfaces; callers must
// not free them.
std::array<Master, 10>& Masters() {
    static std::array<Master, 10> masters;
    return masters;
}

// Returns a new surface cropped to the visible pixels, or nullptr if there is no font, no
// rendering or no ink.
SDL_Surface* DrawMaster(int digit) {
    TTF_Font* font = engine::FontLibrary::Instance().Get(engine::FontFace::Latin, kMasterSize, engine::FontWeight::Bold);
    if (!font) return nullptr;
    TTF_SetFontScriptName(font, "Latn");
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    const std::string text(1, static_cast<char>('0' + digit));
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!drawn) {
        engine::Log::Error("Digit " + text + ": " + TTF_GetError());
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(drawn);
    if (!argb) return nullptr;
    // The box starts inside out, so a surface without ink leaves x1 <= x0 and is caught below.
    int x0 = argb->w, y0 = argb->h, x1 = 0, y1 = 0;
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a row may be padded beyond its width.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            // x1 and y1 are exclusive: ink in columns 10 to 49 gives x0 = 10, x1 = 50 and a width
            // of 40.
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
        }
    }
    if (x1 <= x0 || y1 <= y0) {
        SDL_FreeSurface(argb);
        return nullptr;
    }
    SDL_Surface* ink = SDL_CreateRGBSurfaceWithFormat(0, x1 - x0, y1 - y0, 32, SDL_PIXELFORMAT_ARGB8888);
    // Copies the pixels as they are; blending onto the empty target would darken the white of the
    // soft edges.
    SDL_SetSurfaceBlendMode(argb, SDL_BLENDMODE_NONE);
    SDL_Rect from{x0, y0, x1 - x0, y1 - y0};
    SDL_BlitSurface(argb, &from, ink, nullptr);
    SDL_FreeSurface(argb);
    return ink;
}

SDL_Surface* MasterOf(int digit) {
    if (digit < 1 || digit > 9) return nullptr;
    Master& m = Masters()[digit];
    if (!m.tried) {
        // Set before drawing, so a digit that fails is not tried again.
        m.tried = true;
        m.ink = DrawMaster(digit);
    }
    return m.ink;
}

}  // namespace

// Digit 1 stands for all: if its ink is 157 high in the master, font size 100 gives 100 * 157 /
// 220, about 71.4.
float DigitGlyphs::HeightFor(int fontSize) {
    SDL_Surface* one = MasterOf(1);
    const float perEm = one ? static_cast<float>(one->h) / kMasterSize : 0.714f;
    return fontSize * perEm;
}

float DigitGlyphs::Aspect(int digit) {
    SDL_Surface* ink = MasterOf(digit);
    return ink ? static_cast<float>(ink->w) / ink->h : 0.6f;
}

std::shared_ptr<engine::Sprite> DigitGlyphs::Picture(int digit, int height) {
    static std::map<std::pair<int, int>, std::shared_ptr<engine::Sprite>> kept;
    // Clamped before the lookup, so out-of-range heights share an entry and the cache holds at
    // most 9 * 220 = 1980 sprites.
    height = std::clamp(height, 1, kMasterSize);
    if (auto it = kept.find({digit, height}); it != kept.end()) return it->second;
    SDL_Surface* ink = MasterOf(digit);
    if (!ink) return nullptr;
    const int width = std::max(1, static_cast<int>(std::lround(height * static_cast<float>(ink->w) / ink->h)));
    SDL_Surface* scaled = engine::ScaleSurface(ink, width, height);
    // This failure is not cached, so a later call scales again.
    if (!scaled) return nullptr;
    auto sprite = engine::Sprite::FromSurface("digit/" + std::to_string(digit) + "@" + std::to_string(height), scaled);
    kept.emplace(std::make_pair(digit, height), sprite);
    return sprite;
}

}  // namespace game
