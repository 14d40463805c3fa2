#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Redraw.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LookHasher.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite_ == sprite) return;
    sprite_ = std::move(sprite);
    Redraw::Request();
}

const std::string& Image::SpriteName() const {
    static const std::string none;
    return sprite_ ? sprite_->name() : none;
}

void Image::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    Redraw::Request();
}

float Image::ShownFill() const {
    if (shownFill_ == fillAmount_) return shownFill_;
    const double now = Time::unscaledTime;
    const double since = now - shownAt_;
    const bool fast = since <= 0 || std::fabs(fillAmount_ - shownFill_) > kSlowFillPerSecond * since;
    if (fast || since >= kSlowFillInterval - 1e-6 || fillAmount_ <= 0 || fillAmount_ >= 1) {
        shownFill_ = fillAmount_;
        shownAt_ = now;
    } else {
        Redraw::Request();  // held back: the next frame shows it, even if nothing else moves
    }
    return shownFill_;
}

namespace {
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
    // A picture's pixels are made once; the same sprite object draws the same.
    return LookHasher()
        .Add(ColourHash())
        .Add(sprite_.get())
        .Add(uint64_t(type) << 8 | uint64_t(fillMethod) << 4 | uint64_t(fillOrigin & 0xF))
        .Add(type == Type::Filled ? ShownFill() : fillAmount_)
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
