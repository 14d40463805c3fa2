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
             uint64_t(wrap) << 1 | uint64_t(bestFit) | uint64_t(ellipsis) << 2)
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
    TextFit fit = FitText(text_, style, boxWidth, boxHeight, sizes.small, sizes.requested, sizes.floor);
    // An ellipsis makes any line fit.
    if (ellipsis && !wrap) fit.fits = true;
    return fit;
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

bool Text::Wanted(DrawContext& ctx, const Rect& world, Request& wanted, SDL_Rect& box, int& small, int& floor) const {
    if (text_.empty()) return false;
    if (Effective(ctx).a * ctx.alpha <= 0) return false;
    Renderer& r = ctx.renderer;
    box = r.ToPixels(world);
    if (box.w <= 0 || box.h <= 0) return false;
    // The font follows the scale of a layout (a screen's frame) but not that of a motion
    // (a pulsing card), which would set the text anew in every frame of it.
    const FitSizes sizes = SizesFor(fontSize, shrinkFloor > 0 ? shrinkFloor : smallSize, minSize, bestFit, r.scale() * ctx.textScale);
    small = sizes.small;
    floor = sizes.floor;

    // Left and right swap in a mirrored layout, so a label keeps to its outer edge.
    TextAlign align = alignment;
    if (ctx.mirrored && static_cast<int>(align) % 3 != 1) {
        align = static_cast<TextAlign>(static_cast<int>(align) + (static_cast<int>(align) % 3 == 0 ? 2 : -2));
    }
    wanted = Request{text_, sizes.requested, box.w, box.h, minSize, weight, wrap, bestFit, ellipsis, align,
                     TextGeneration::Current(), Ink()};
    return true;
}

void Text::StartJob(const Request& wanted, const SDL_Rect& box, int small, int floor, bool runHere) {
    job_ = std::make_shared<TextJob>();
    jobRequest_ = wanted;
    job_->text = text_;
    job_->style.pixelSize = wanted.fontSize;
    job_->style.weight = weight;
    job_->style.align = wanted.align;
    job_->style.wrap = wrap;
    job_->boxWidth = box.w;
    job_->boxHeight = box.h;
    job_->maxSize = wanted.fontSize;
    job_->smallSize = small;
    job_->minSize = floor;
    job_->ellipsis = ellipsis;
    // The text is drawn in its colour (emoji keep theirs); the frame's copy then only
    // applies the opacity, which is the fast path of the software renderer.
    job_->ink = SDL_Color{uint8_t(wanted.ink >> 16), uint8_t(wanted.ink >> 8), uint8_t(wanted.ink), 255};
    if (runHere) {
        const Uint64 started = SDL_GetPerformanceCounter();
        job_->Finish();
        ShapingBudget::SpendSince(started);
    } else {
        TextWorker::Submit(job_);
    }
}

void Text::PrepareDraw(DrawContext& ctx, const Rect& world) {
    if (!TextWorker::Enabled()) return;
    Request wanted;
    SDL_Rect box;
    int small = 0, floor = 0;
    if (!Wanted(ctx, world, wanted, box, small, floor)) return;
    if (textureOwner_ == ctx.renderer.sdl() && cached_ == wanted) return;
    if (job_ && jobRequest_ == wanted && !job_->Cancelled()) return;
    // Draw finishes it: runs it there if the worker has not started it yet, or waits.
    if (job_) TextWorker::Cancel(*job_);
    StartJob(wanted, box, small, floor, false);
}

void Text::Draw(DrawContext& ctx, const Rect& world) {
    Request wanted;
    SDL_Rect box;
    int small = 0, floor = 0;
    if (!Wanted(ctx, world, wanted, box, small, floor)) return;
    Renderer& r = ctx.renderer;
    const Color c = Effective(ctx);
    const TextAlign align = wanted.align;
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
            StartJob(wanted, box, small, floor, complete || !TextWorker::Enabled());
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
