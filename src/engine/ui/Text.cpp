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
    cached_ = Request{};
    cachedPixelSize_ = 0;
    if (job_) TextWorker::Cancel(*job_);
    job_.reset();
}

uint64_t Text::LookHash() const {
    // A label still to be shaped (on the worker, or the frame's budget ran out) counts as
    // changed in every frame until its new picture is drawn.
    if (!text_.empty() && (job_ || !textureOwner_ || cached_.text != text_ || cached_.generation != TextGeneration::Current())) {
        static uint64_t pending = 0;
        return LookHasher().Add(++pending).Add(this).Get();
    }
    return LookHasher()
        .Add(ColourHash())
        .Add(std::string_view(text_))
        .Add(uint64_t(fontSize) << 32 | uint64_t(minSize) << 16 | uint64_t(alignment) << 8 | uint64_t(weight) << 4 |
             uint64_t(wrap) << 1 | uint64_t(bestFit))
        .Add(uint64_t(shrinkFloor))
        .Add(texture_)
        .Add(uint64_t(texW_) << 32 | uint64_t(texH_))
        .Get();
}

namespace {
// The sizes a label fits between, in pixels at pixelsPerUnit.
struct FitSizes {
    int requested, small, floor;
};
FitSizes SizesFor(int fontSize, int smallSize, int minSize, bool bestFit, float pixelsPerUnit) {
    auto toPixels = [&](int size) { return std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit))); };
    const int requested = toPixels(fontSize);
    // Best fit may go below the small size as a last resort; other labels stop there.
    const int small = std::min(toPixels(smallSize), requested);
    const int floor = bestFit ? std::min(toPixels(minSize), small) : small;
    return {requested, small, floor};
}
}  // namespace

TextFit Text::FitIn(int boxWidth, int boxHeight, float pixelsPerUnit, TextAlign align) const {
    const FitSizes sizes = SizesFor(fontSize, shrinkFloor > 0 ? shrinkFloor : smallSize, minSize, bestFit, pixelsPerUnit);
    TextStyle style;
    style.weight = weight;
    style.align = align;
    style.wrap = wrap;
    return FitText(text_, style, boxWidth, boxHeight, sizes.small, sizes.requested, sizes.floor);
}

void Text::Adopt(SDL_Renderer* renderer) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    texW_ = texH_ = 0;
    if (SDL_Surface* surface = job_->surface.get()) {
        texture_ = SDL_CreateTextureFromSurface(renderer, surface);
        texW_ = surface->w;
        texH_ = surface->h;
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    }
    textureOwner_ = renderer;
    cached_ = jobRequest_;
    cachedPixelSize_ = job_->fit.pixelSize;
    cachedFits_ = job_->fit.fits;
    job_.reset();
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
    const FitSizes sizes = SizesFor(fontSize, shrinkFloor > 0 ? shrinkFloor : smallSize, minSize, bestFit, canvasScale * boxScale);

    // Left and right swap in a mirrored layout, so a label keeps to its outer edge.
    TextAlign align = alignment;
    if (ctx.mirrored && static_cast<int>(align) % 3 != 1) {
        align = static_cast<TextAlign>(static_cast<int>(align) + (static_cast<int>(align) % 3 == 0 ? 2 : -2));
    }
    const Request wanted{text_, sizes.requested, box.w, box.h, minSize, weight, wrap, bestFit, align,
                         TextGeneration::Current(), Ink()};
    auto current = [&] { return textureOwner_ == r.sdl() && cached_ == wanted; };
    // A picture finished since the last frame is taken even when the label has changed
    // again since: it is nearer than the one shown, and the next is on its way.
    if (job_ && job_->Done() && !current()) Adopt(r.sdl());
    if (current() && job_) {
        // Back to what is shown (A, B, A again): what was on its way is not wanted.
        TextWorker::Cancel(*job_);
        job_.reset();
    }
    if (!current()) {
        const bool complete = ShapingBudget::MustBeComplete();
        // A job dropped by the worker's stop is made again.
        if (job_ && (!(jobRequest_ == wanted) || job_->Cancelled())) {
            TextWorker::Cancel(*job_);
            job_.reset();
        }
        if (!job_ && (complete || TextWorker::Enabled() || ShapingBudget::Allows())) {
            job_ = std::make_shared<TextJob>();
            jobRequest_ = wanted;
            job_->text = text_;
            job_->style.pixelSize = sizes.requested;
            job_->style.weight = weight;
            job_->style.align = align;
            job_->style.wrap = wrap;
            job_->boxWidth = box.w;
            job_->boxHeight = box.h;
            job_->maxSize = sizes.requested;
            job_->smallSize = sizes.small;
            job_->minSize = sizes.floor;
            // The text is drawn in its colour (emoji keep theirs); the frame's copy then
            // only applies the opacity, which is the fast path of the software renderer.
            job_->ink = SDL_Color{uint8_t(wanted.ink >> 16), uint8_t(wanted.ink >> 8), uint8_t(wanted.ink), 255};
            if (complete || !TextWorker::Enabled()) {
                const Uint64 started = SDL_GetPerformanceCounter();
                job_->Finish();
                ShapingBudget::SpendSince(started);
            } else {
                TextWorker::Submit(job_);
            }
        }
        if (job_ && complete) TextWorker::Finish(*job_);
        if (job_ && job_->Done()) Adopt(r.sdl());
        // Otherwise it is drawn as it was (or not yet) until its new picture is ready.
        if (!texture_ || textureOwner_ != r.sdl()) return;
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
