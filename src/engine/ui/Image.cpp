#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Redraw.h"
#include "engine/core/Time.h"
#include "engine/core/WakeUp.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LookHasher.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite_ == sprite) return;
    sprite_ = std::move(sprite);
    Redraw::Request();
}

// The empty string is static because the caller gets a reference that must outlive the call.
const std::string& Image::SpriteName() const {
    static const std::string none;
    return sprite_ ? sprite_->name() : none;
}

long Image::FilledPixels(float amount) const {
    return fillPixels_ > 0 ? std::lround(double(amount) * fillPixels_) : -1;
}

void Image::SetFillAmount(float amount) { SetFillAmount(amount, 0); }

void Image::SetFillAmount(float amount, float perSecond) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    const bool moves = fillPixels_ <= 0 || FilledPixels(amount) != FilledPixels(shownFill_);
    if (amount != fillAmount_) {
        fillAmount_ = amount;
        if (moves) Redraw::Request();
    }
    if (perSecond == 0 || fillPixels_ <= 0 || Time::timeScale <= 0) return;
    // The next whole pixel: the edge crosses the middle of a pixel where the rounded count
    // changes. The frame that wakes for it moves the fill there and draws it, a slow fill
    // not sooner than its 30 Hz allow after the picture this frame shows.
    const double edge = double(fillAmount_) * fillPixels_;
    double next = perSecond < 0 ? std::floor(edge - 0.5) + 0.5 : std::floor(edge + 0.5) + 0.5;
    if (perSecond < 0 && next >= edge) next -= 1;
    if (next < 0 || next > fillPixels_) return;  // no pixel left to move to
    const double now = Time::unscaledTime;
    const double gameSeconds = std::fabs(next - edge) / (std::fabs(double(perSecond)) * fillPixels_);
    // A millisecond late rather than a hair early, which would wake to draw nothing.
    constexpr double kMargin = 0.001;
    WakeUp::At(std::max(now + gameSeconds / Time::timeScale + kMargin, (moves ? now : shownAt_) + kSlowFillInterval));
}

float Image::ShownFill() const {
    if (shownFill_ == fillAmount_) return shownFill_;
    // Within the same pixel the picture stays as it was.
    if (fillPixels_ > 0 && FilledPixels(fillAmount_) == FilledPixels(shownFill_)) return shownFill_;
    const double now = Time::unscaledTime;
    const double since = now - shownAt_;
    const bool fast = since <= 0 || std::fabs(fillAmount_ - shownFill_) > kSlowFillPerSecond * since;
    if (fast || since >= kSlowFillInterval - 1e-6 || fillAmount_ <= 0 || fillAmount_ >= 1) {
        shownFill_ = fillAmount_;
        shownAt_ = now;
    } else {
        // Held back: a frame then shows it, even if nothing else moves.
        WakeUp::RedrawAt(shownAt_ + kSlowFillInterval);
    }
    return shownFill_;
}

namespace {
// The smaller ratio wins and the rest is split evenly: a 200x100 picture in a 100x100 box becomes
// 100x50, moved down by 25. A picture without a size gets the whole box.
Rect FitAspect(const Rect& box, float w, float h) {
    if (w <= 0 || h <= 0) return box;
    float s = std::min(box.width / w, box.height / h);
    float fw = w * s, fh = h * s;
    return {box.x + (box.width - fw) * 0.5f, box.y + (box.height - fh) * 0.5f, fw, fh};
}
}  // namespace

void Image::Draw(DrawContext& ctx, const Rect& world) {
    Color c = Effective(ctx);
    const float opacity = ctx.alpha;
    if (c.a * opacity <= 0) return;
    Renderer& r = ctx.renderer;
    Rect rect = sprite_ && preserveAspect ? FitAspect(world, float(sprite_->width()), float(sprite_->height())) : world;
    const float radius = cornerRadius * ctx.scale;
    if (shadowAlpha > 0 && !sprite_) r.DrawShadow(rect, radius, shadowAlpha, opacity, ctx.scale);
    if (type == Type::Filled) {
        const SDL_Rect px = r.ToPixels(rect);
        fillPixels_ = ringThickness > 0 || fillMethod == FillMethod::Radial360 ? 2 * (px.w + px.h)
                      : fillMethod == FillMethod::Horizontal                   ? px.w
                                                                               : px.h;
    }
    if (ringThickness > 0 && !sprite_) {
        r.DrawRing(rect, ringThickness * ctx.scale, c, type == Type::Filled ? ShownFill() : 1.0f, opacity);
        return;
    }
    if (type == Type::Filled) {
        // A bar fills from the side a line of text starts on.
        const int origin = ctx.mirrored && fillMethod == FillMethod::Horizontal ? 1 - fillOrigin : fillOrigin;
        r.DrawFilled(sprite_.get(), rect, radius, c, fillMethod, origin, ShownFill(), opacity);
        return;
    }
    const bool turned = ctx.mirrored && sprite_ && std::find(pointingPictures.begin(), pointingPictures.end(), sprite_->name()) !=
                                                        pointingPictures.end();
    // Mirrored, a turned picture turns the other way, as its position does.
    const float rotation = ctx.mirrored ? -transform()->localRotation : transform()->localRotation;
    if (sprite_) r.DrawSprite(*sprite_, rect, c, opacity, rotation, turned);
    else r.DrawRoundedRect(rect, radius, c, opacity);
}

uint64_t Image::LookHash() const {
    return LookHasher()
        .Add(RestLook())
        .Add(type != Type::Filled ? fillAmount_ : fillPixels_ > 0 ? float(FilledPixels(ShownFill())) : ShownFill())
        .Get();
}

bool Image::MovingPart(const Rect& world, bool mirrored, uint64_t& restLook, Rect& part) const {
    if (type != Type::Filled || ringThickness > 0 || fillMethod == FillMethod::Radial360 || transform()->localRotation != 0 ||
        (sprite_ && preserveAspect)) {
        return false;
    }
    restLook = RestLook();
    const float shown = ShownFill();
    // Where the fill ends, as the draw works it out (the same whole pixels), and a pixel
    // either side for the rounding of the next frame's edge.
    const float pixel = 1.0f / std::max(1e-3f, Renderer::Current() ? Renderer::Current()->scale() : 1.0f);
    if (fillMethod == FillMethod::Horizontal) {
        const int origin = mirrored ? 1 - fillOrigin : fillOrigin;
        const float from = origin == 1 ? world.xMax() - world.width * shown : world.x + world.width * shown;
        part = {from - pixel, world.y - pixel, 2 * pixel, world.height + 2 * pixel};
    } else {
        const float from = fillOrigin == 0 ? world.yMax() - world.height * shown : world.y + world.height * shown;
        part = {world.x - pixel, from - pixel, world.width + 2 * pixel, 2 * pixel};
    }
    return true;
}

uint64_t Image::RestLook() const {
    // A picture's pixels are made once; the same sprite object draws the same.
    return LookHasher()
        .Add(ColourHash())
        .Add(sprite_.get())
        .Add(uint64_t(type) << 8 | uint64_t(fillMethod) << 4 | uint64_t(fillOrigin & 0xF))
        .Add(uint64_t(preserveAspect))
        .Add(cornerRadius)
        .Add(shadowAlpha)
        .Add(ringThickness)
        .Add(transform()->localRotation)
        .Get();
}

uint64_t RawImage::LookHash() const {
    return LookHasher()
        .Add(ColourHash())
        .Add(texture.get())
        .Add(cornerRadius)
        .Add(shadowAlpha)
        .Add(outlineThickness)
        .Get();
}

void RawImage::Draw(DrawContext& ctx, const Rect& world) {
    Color c = Effective(ctx);
    const float opacity = ctx.alpha;
    if (c.a * opacity <= 0) return;
    Renderer& r = ctx.renderer;
    const float radius = cornerRadius * ctx.scale;
    if (shadowAlpha > 0) r.DrawShadow(world, radius, shadowAlpha, opacity, ctx.scale);
    if (texture) r.DrawSprite(*texture, world, c, opacity);
    else if (outlineThickness > 0) r.DrawRoundedOutline(world, radius, outlineThickness * ctx.scale, c, opacity);
    else r.DrawRoundedRect(world, radius, c, opacity);
}

}  // namespace engine
