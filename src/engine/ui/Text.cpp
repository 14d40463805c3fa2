#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Redraw.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapingBudget.h"
#include "engine/ui/LookHasher.h"

namespace engine {

Text::Text() { raycastTarget = false; }

Text::~Text() { Invalidate(); }

void Text::OnDestroy() { Invalidate(); }

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Redraw::Request();
}

uint32_t Text::Ink() const {
    Color c = color();
    c.r *= tint().r;
    c.g *= tint().g;
    c.b *= tint().b;
    return (uint32_t(c.R8()) << 16) | (uint32_t(c.G8()) << 8) | c.B8();
}

void Text::Invalidate() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    textureOwner_ = nullptr;
    cachedText_.clear();
    cachedPixelSize_ = 0;
}

uint64_t Text::LookHash() const {
    // A label still to be shaped (the frame's budget ran out) counts as changed in every
    // frame until it is drawn.
    if (!text_.empty() && (!texture_ || cachedText_ != text_ || cachedGeneration_ != TextGeneration::Current())) {
        static uint64_t pending = 0;
        return LookHasher().Add(++pending).Add(this).Get();
    }
    return LookHasher()
        .Add(ColourHash())
        .Add(std::string_view(text_))
        .Add(uint64_t(fontSize) << 32 | uint64_t(minSize) << 16 | uint64_t(alignment) << 8 | uint64_t(weight) << 4 |
             uint64_t(wrap) << 1 | uint64_t(bestFit))
        .Add(texture_)
        .Add(uint64_t(texW_) << 32 | uint64_t(texH_))
        .Get();
}

TextFit Text::FitIn(int boxWidth, int boxHeight, float pixelsPerUnit, TextAlign align) const {
    auto toPixels = [&](int size) { return std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit))); };
    const int requested = toPixels(fontSize);
    TextStyle style;
    style.weight = weight;
    style.align = align;
    style.wrap = wrap;
    // Best fit may go below the small size as a last resort; other labels stop there.
    const int small = std::min(toPixels(smallSize), requested);
    const int floor = bestFit ? std::min(toPixels(minSize), small) : small;
    return FitText(text_, style, boxWidth, boxHeight, small, requested, floor);
}

void Text::Draw(DrawContext& ctx, const Rect& world) {
    if (text_.empty()) return;
    Color c = Effective(ctx);
    if (c.a * ctx.alpha <= 0) return;
    Renderer& r = ctx.renderer;
    SDL_Rect box = r.ToPixels(world);
    if (box.w <= 0 || box.h <= 0) return;
    // The scale of the transform chain (a pulsing card) shows in the box's size, so the
    // font follows the box, not the reference size alone.
    float canvasScale = r.scale();
    float boxScale = world.width > 0 ? (box.w / (world.width * canvasScale)) : 1.0f;
    int requested = std::max(1, static_cast<int>(std::lround(fontSize * canvasScale * boxScale)));

    // Left and right swap in a mirrored layout, so a label keeps to its outer edge.
    TextAlign align = alignment;
    if (ctx.mirrored && static_cast<int>(align) % 3 != 1) {
        align = static_cast<TextAlign>(static_cast<int>(align) + (static_cast<int>(align) % 3 == 0 ? 2 : -2));
    }
    bool stale = !texture_ || textureOwner_ != r.sdl() || cachedText_ != text_ || cachedFontSize_ != requested ||
                 cachedBoxW_ != box.w || cachedBoxH_ != box.h || cachedWeight_ != weight ||
                 cachedWrap_ != wrap || cachedBestFit_ != bestFit || cachedAlign_ != align ||
                 cachedMin_ != minSize || cachedGeneration_ != TextGeneration::Current() || cachedInk_ != Ink();
    if (stale && !ShapingBudget::Allows()) {
        // Drawn as it was (or not yet) until a later frame has time to shape it.
        if (!texture_ || textureOwner_ != r.sdl()) return;
        stale = false;
    }
    if (stale) {
        const Uint64 started = SDL_GetPerformanceCounter();
        Invalidate();
        TextStyle style;
        style.pixelSize = requested;
        style.weight = weight;
        style.align = align;
        style.wrap = wrap;
        const TextFit fit = FitIn(box.w, box.h, canvasScale * boxScale, align);
        style.pixelSize = fit.pixelSize;
        style.wrap = fit.wrap;
        cachedFits_ = fit.fits;
        // The text is drawn in its colour (emoji keep theirs); the frame's copy then only
        // applies the opacity, which is the fast path of the software renderer.
        cachedInk_ = Ink();
        SDL_Color ink{uint8_t(cachedInk_ >> 16), uint8_t(cachedInk_ >> 8), uint8_t(cachedInk_), 255};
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
        cachedAlign_ = align;
        cachedMin_ = minSize;
        cachedGeneration_ = TextGeneration::Current();
        ShapingBudget::Spend(double(SDL_GetPerformanceCounter() - started) * 1000.0 / double(SDL_GetPerformanceFrequency()));
    }
    if (!texture_) return;

    int col = static_cast<int>(align) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(align) / 3;  // 0 upper, 1 middle, 2 lower
    SDL_Rect dst{box.x, box.y, texW_, texH_};
    if (col == 1) dst.x = box.x + (box.w - texW_) / 2;
    else if (col == 2) dst.x = box.x + box.w - texW_;
    if (row == 1) dst.y = box.y + (box.h - texH_) / 2;
    else if (row == 2) dst.y = box.y + box.h - texH_;
    // Text never draws outside its box: what overflows (a huge name) is cut at the edge.
    SDL_Rect shown;
    if (!SDL_IntersectRect(&dst, &box, &shown)) return;
    const SDL_Rect src{shown.x - dst.x, shown.y - dst.y, shown.w, shown.h};
    r.DrawTexture(texture_, &src, shown, c.a * ctx.alpha);
}

}  // namespace engine
