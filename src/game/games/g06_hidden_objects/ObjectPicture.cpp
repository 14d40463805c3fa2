#include "game/games/g06_hidden_objects/ObjectPicture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapingBudget.h"
#include "engine/render/Sprite.h"
#include "engine/ui/LookHasher.h"
#include "game/games/g06_hidden_objects/AnimationPlayer.h"

namespace game {

namespace {
int gTotalBakes = 0;

// The kind's picture at a shown size, shared by every object of the kind at that size.
// A level shows each kind at one or two sizes; the cache is dropped when it grows past
// what a few levels of resizing windows would need.
SDL_Surface* ScaledSource(const std::shared_ptr<engine::Sprite>& sprite, int w, int h) {
    using Key = std::tuple<const engine::Sprite*, int, int>;
    struct Entry {
        std::weak_ptr<engine::Sprite> owner;  // a new sprite at a freed one's address is not it
        SDL_Surface* surface = nullptr;
    };
    static std::map<Key, Entry> cache;
    Key key{sprite.get(), w, h};
    if (auto it = cache.find(key); it != cache.end()) {
        if (it->second.owner.lock() == sprite) return it->second.surface;
        SDL_FreeSurface(it->second.surface);
        cache.erase(it);
    }
    if (cache.size() > 256) {
        for (auto& [k, e] : cache) SDL_FreeSurface(e.surface);
        cache.clear();
    }
    SDL_Surface* scaled = engine::ScaleSurface(sprite->surface(), w, h);
    cache[key] = Entry{sprite, scaled};
    return scaled;
}

inline uint32_t Channel(uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// The smallest rectangle holding every pixel that is not fully clear (at least 1 x 1).
SDL_Rect OpaqueBounds(SDL_Surface* s) {
    const auto* px = static_cast<const uint32_t*>(s->pixels);
    const int pitch = s->pitch / 4;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if ((px[y * pitch + x] >> 24) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {0, 0, 1, 1};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Moves every pixel's colour `amount` of the way to the haze's, keeping its alpha.
void Haze(SDL_Surface* s, uint32_t colour, float amount) {
    auto* px = static_cast<uint32_t*>(s->pixels);
    const int pitch = s->pitch / 4;
    const auto mix = [&](uint32_t p, int shift) {
        const float from = static_cast<float>(Channel(p, shift)), to = static_cast<float>(Channel(colour, shift));
        return static_cast<uint32_t>(std::lround(from + (to - from) * amount)) << shift;
    };
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            uint32_t& p = px[y * pitch + x];
            if ((p >> 24) == 0) continue;
            p = (p & 0xFF000000u) | mix(p, 16) | mix(p, 8) | mix(p, 0);
        }
    }
}
}  // namespace

int ObjectPicture::TotalBakes() { return gTotalBakes; }

ObjectPicture::~ObjectPicture() { Release(); }

void ObjectPicture::OnDestroy() { Release(); }

void ObjectPicture::Release() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    owner_ = nullptr;
}

SDL_Surface* ObjectPicture::Rotate(SDL_Surface* source, float degrees) {
    if (!source) return nullptr;
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(rad), s = std::sin(rad);
    const int sw = source->w, sh = source->h;
    // A little slack, so that a quarter turn (whose cosine is not quite 0 in floats) keeps
    // the exact size.
    const int dw = static_cast<int>(std::ceil(std::fabs(sw * c) + std::fabs(sh * s) - 1e-3f));
    const int dh = static_cast<int>(std::ceil(std::fabs(sw * s) + std::fabs(sh * c) - 1e-3f));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, dw), std::max(1, dh), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_LockSurface(source);
    const auto* src = static_cast<const uint32_t*>(source->pixels);
    const int spitch = source->pitch / 4;
    auto* dst = static_cast<uint32_t*>(out->pixels);
    const int dpitch = out->pitch / 4;
    const float scx = sw * 0.5f, scy = sh * 0.5f, dcx = out->w * 0.5f, dcy = out->h * 0.5f;
    auto at = [&](int x, int y) -> uint32_t { return (x < 0 || y < 0 || x >= sw || y >= sh) ? 0u : src[y * spitch + x]; };
    for (int y = 0; y < out->h; ++y) {
        for (int x = 0; x < out->w; ++x) {
            // The source point that lands here, turned back (y points down: clockwise).
            const float dx = x + 0.5f - dcx, dy = y + 0.5f - dcy;
            const float sx = dx * c + dy * s + scx - 0.5f, sy = -dx * s + dy * c + scy - 0.5f;
            const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            if (x0 < -1 || y0 < -1 || x0 >= sw || y0 >= sh) {
                dst[y * dpitch + x] = 0;
                continue;
            }
            const float fx = sx - x0, fy = sy - y0;
            const uint32_t p[4] = {at(x0, y0), at(x0 + 1, y0), at(x0, y0 + 1), at(x0 + 1, y0 + 1)};
            const float w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            // Blended with premultiplied colour, so transparent neighbours add no dark fringe.
            float a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                const float pa = Channel(p[k], 24) * w[k];
                a += pa;
                r += Channel(p[k], 16) * pa;
                g += Channel(p[k], 8) * pa;
                b += Channel(p[k], 0) * pa;
            }
            if (a < 0.5f) {
                dst[y * dpitch + x] = 0;
                continue;
            }
            const auto u8 = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
            dst[y * dpitch + x] = (u8(a) << 24) | (u8(r / a) << 16) | (u8(g / a) << 8) | u8(b / a);
        }
    }
    SDL_UnlockSurface(source);
    return out;
}

AnimationPose ObjectPicture::Pose() const {
    if (!playerLooked_) {
        player_ = gameObject()->GetComponent<AnimationPlayer>();
        playerLooked_ = true;
    }
    return player_ ? player_->pose() : AnimationPose{};
}

int ObjectPicture::DrawnAngle() const {
    float turned = std::fmod(transform()->localRotation, 360.0f);
    if (turned < 0) turned += 360;
    return static_cast<int>(std::lround(turned)) % 360;
}

uint64_t ObjectPicture::LookHash() const {
    const AnimationPose pose = Pose();
    return engine::LookHasher().Add(ColourHash()).Add(sprite.get()).Add(uint64_t(DrawnAngle())).Add(pose.scale).Add(pose.alpha)
        .Add(depthScale).Add(haze).Get();
}

float ObjectPicture::Overhang(const engine::Rect& world) const {
    // Scaled up, the turned picture reaches past its half diagonal by the same factor.
    const float scale = Pose().scale * depthScale;
    return scale > 1 ? (scale - 1) * 0.5f * std::hypot(world.width, world.height) : 0;
}

bool ObjectPicture::Covers(engine::Vec2 point) const {
    SDL_Surface* source = sprite ? sprite->surface() : nullptr;
    const AnimationPose pose = Pose();
    if (!source || !enabled() || !gameObject()->activeInHierarchy() || pose.scale <= 0 || pose.alpha <= 0) return false;
    const engine::Rect world = transform()->WorldRect();
    const float w = world.width * pose.scale * depthScale, h = world.height * pose.scale * depthScale;
    if (w <= 0 || h <= 0) return false;
    // Back from the turned picture to its source, as the turn maps it (clockwise on screen).
    const float a = static_cast<float>(DrawnAngle()) * static_cast<float>(M_PI) / 180.0f, c = std::cos(a), s = std::sin(a);
    const float dx = point.x - (world.x + world.width / 2), dy = point.y - (world.y + world.height / 2);
    const float u = (c * dx + s * dy) / w + 0.5f, v = (-s * dx + c * dy) / h + 0.5f;
    if (u < 0 || u >= 1 || v < 0 || v >= 1) return false;
    const int x = std::min(source->w - 1, static_cast<int>(u * static_cast<float>(source->w)));
    const int y = std::min(source->h - 1, static_cast<int>(v * static_cast<float>(source->h)));
    SDL_LockSurface(source);
    const uint32_t pixel = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source->pixels) + y * source->pitch)[x];
    SDL_UnlockSurface(source);
    return (pixel >> 24) >= 64;
}

void ObjectPicture::Draw(engine::DrawContext& ctx, const engine::Rect& world) {
    if (!sprite || !sprite->surface()) return;
    const AnimationPose pose = Pose();
    const engine::Color colour = Effective(ctx);
    const float opacity = ctx.alpha * pose.alpha * colour.a;
    if (opacity <= 0 || pose.scale <= 0) return;
    engine::Renderer& r = ctx.renderer;
    // The size from the rectangle's own extent: rounding its two edges apart would let a
    // moving picture jitter by a pixel and be made anew each frame.
    const SDL_Rect edges = r.ToPixels(world);
    const SDL_Rect px{edges.x, edges.y, static_cast<int>(std::lround(world.width * depthScale * r.scale())),
                      static_cast<int>(std::lround(world.height * depthScale * r.scale()))};
    if (px.w <= 0 || px.h <= 0) return;
    // Nothing to make for a picture wholly off the output (one tumbling away).
    const float reach = std::max(px.w, px.h) * 0.75f * std::max(1.0f, pose.scale);
    const float cx = edges.x + edges.w * 0.5f, cy = edges.y + edges.h * 0.5f;
    if (cx + reach < 0 || cy + reach < 0 || cx - reach > r.outputWidth() || cy - reach > r.outputHeight()) return;

    const int angle = DrawnAngle();
    if (!texture_ || owner_ != r.sdl() || bakedW_ != px.w || bakedH_ != px.h || bakedAngle_ != angle ||
        bakedSprite_ != sprite.get() || bakedHaze_ != haze) {
        // A field of new pictures is made over a few frames, not in one long one; what waits
        // is drawn with the whole picture in the next frame.
        if (!engine::ShapingBudget::Allows()) {
            r.InvalidatePicture();
            return;
        }
        const Uint64 started = SDL_GetPerformanceCounter();
        Release();
        SDL_Surface* scaled = ScaledSource(sprite, px.w, px.h);
        SDL_Surface* turnedSurface = angle == 0 ? nullptr : Rotate(scaled, static_cast<float>(angle));
        // The scaled picture is shared by its kind: a hazed one is a copy of its own.
        if (haze > 0 && !turnedSurface && scaled) turnedSurface = SDL_ConvertSurfaceFormat(scaled, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* use = turnedSurface ? turnedSurface : scaled;
        if (!use) return;
        if (haze > 0) Haze(use, hazeColour, std::min(haze, 1.0f));
        // Only the part that shows is kept: blending a clear corner costs as much as a
        // coloured one, and a turned picture has four of them.
        const SDL_Rect shown = OpaqueBounds(use);
        SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<uint8_t*>(use->pixels) + shown.y * use->pitch + shown.x * 4, shown.w, shown.h, 32, use->pitch,
            SDL_PIXELFORMAT_ARGB8888);
        texture_ = part ? SDL_CreateTextureFromSurface(r.sdl(), part) : nullptr;
        if (part) SDL_FreeSurface(part);
        texW_ = shown.w;
        texH_ = shown.h;
        offsetX_ = shown.x + shown.w * 0.5f - use->w * 0.5f;
        offsetY_ = shown.y + shown.h * 0.5f - use->h * 0.5f;
        if (turnedSurface) SDL_FreeSurface(turnedSurface);
        if (!texture_) return;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        owner_ = r.sdl();
        bakedW_ = px.w;
        bakedH_ = px.h;
        bakedAngle_ = angle;
        bakedSprite_ = sprite.get();
        bakedHaze_ = haze;
        ++bakes_;
        ++gTotalBakes;
        engine::ShapingBudget::SpendSince(started);
    }
    const int w = static_cast<int>(std::lround(texW_ * pose.scale));
    const int h = static_cast<int>(std::lround(texH_ * pose.scale));
    if (w <= 0 || h <= 0) return;
    const float centreX = cx + offsetX_ * pose.scale, centreY = cy + offsetY_ * pose.scale;
    const SDL_Rect dst{static_cast<int>(std::lround(centreX - w * 0.5f)), static_cast<int>(std::lround(centreY - h * 0.5f)), w,
                       h};
    r.DrawTexture(texture_, nullptr, dst, opacity);
}

}  // namespace game
