#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Redraw.h"
#include "engine/render/Renderer.h"

namespace engine {

Text::Text() { raycastTarget = false; }

Text::~Text() { Invalidate(); }

void Text::OnDestroy() { Invalidate(); }

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Redraw::Request();
}

void Text::Invalidate() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    textureOwner_ = nullptr;
    cachedText_.clear();
    cachedPixelSize_ = 0;
}

void Text::Draw(DrawContext& ctx, const Rect& world) {
    if (text_.empty()) return;
    Color c = Effective(ctx);
    if (c.a <= 0) return;
    Renderer& r = ctx.renderer;
    SDL_Rect box = r.ToPixels(world);
    if (box.w <= 0 || box.h <= 0) return;
    // The scale of the transform chain (a pulsing card) shows in the box's size, so the
    // font follows the box, not the reference size alone.
    float canvasScale = r.scale();
    float boxScale = world.width > 0 ? (box.w / (world.width * canvasScale)) : 1.0f;
    int requested = std::max(1, static_cast<int>(std::lround(fontSize * canvasScale * boxScale)));

    bool stale = !texture_ || textureOwner_ != r.sdl() || cachedText_ != text_ || cachedFontSize_ != requested ||
                 cachedBoxW_ != box.w || (bestFit && cachedBoxH_ != box.h) || cachedWeight_ != weight ||
                 cachedWrap_ != wrap || cachedBestFit_ != bestFit || cachedAlign_ != alignment ||
                 cachedMin_ != minSize || cachedGeneration_ != TextGeneration::Current() ||
                 (cachedHasEmoji_ && !(cachedColour_ == color()));
    if (stale) {
        Invalidate();
        TextStyle style;
        style.pixelSize = requested;
        style.weight = weight;
        style.align = alignment;
        style.wrap = wrap;
        if (bestFit) {
            int minPx = std::max(1, static_cast<int>(std::lround(minSize * canvasScale * boxScale)));
            style.pixelSize = BestFitSize(text_, style, box.w, box.h, std::min(minPx, requested), requested);
        }
        // Emoji keep their own colours: such a label is drawn in its colour rather than
        // tinted white afterwards (a tint would darken the emoji too).
        cachedHasEmoji_ = TextHasEmoji(text_);
        cachedColour_ = color();
        SDL_Color ink{255, 255, 255, 255};
        if (cachedHasEmoji_) ink = {color().R8(), color().G8(), color().B8(), 255};
        SDL_Surface* surface = RenderText(text_, style, box.w, ink);
        if (surface) {
            texture_ = SDL_CreateTextureFromSurface(r.sdl(), surface);
            texW_ = surface->w;
            texH_ = surface->h;
            SDL_FreeSurface(surface);
            if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        }
        textureOwner_ = r.sdl();
        cachedText_ = text_;
        cachedPixelSize_ = style.pixelSize;
        cachedFontSize_ = requested;
        cachedBoxW_ = box.w;
        cachedBoxH_ = box.h;
        cachedWeight_ = weight;
        cachedWrap_ = wrap;
        cachedBestFit_ = bestFit;
        cachedAlign_ = alignment;
        cachedMin_ = minSize;
        cachedGeneration_ = TextGeneration::Current();
    }
    if (!texture_) return;

    int col = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(alignment) / 3;  // 0 upper, 1 middle, 2 lower
    SDL_Rect dst{box.x, box.y, texW_, texH_};
    if (col == 1) dst.x = box.x + (box.w - texW_) / 2;
    else if (col == 2) dst.x = box.x + box.w - texW_;
    if (row == 1) dst.y = box.y + (box.h - texH_) / 2;
    else if (row == 2) dst.y = box.y + box.h - texH_;
    r.DrawTexture(texture_, nullptr, dst, cachedHasEmoji_ ? engine::Color(1, 1, 1, c.a) : c);
}

}  // namespace engine
