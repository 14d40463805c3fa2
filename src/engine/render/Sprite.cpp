#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Worker.h"

namespace engine {
namespace {
Worker& Scaler() {
    static Worker worker("sprite scaling");
    return worker;
}
}  // namespace

Sprite::Sprite(std::string name, SDL_Surface* surface) : name_(std::move(name)) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    surface_ = surface;
}

Sprite::~Sprite() {
    // A preparation under way reads the surface: it ends first.
    DropPrepared();
    ReleaseTextures();
    if (surface_) SDL_FreeSurface(surface_);
}

void Sprite::PrepareAt(int w, int h) {
    if (!surface_ || w <= 0 || h <= 0 || w > 4096 || h > 4096) return;
    if (prepared_ && preparedW_ == w && preparedH_ == h) return;
    DropPrepared();
    preparedW_ = w;
    preparedH_ = h;
    // The worker only reads the source, which lives as long as this sprite, and the
    // destructor waits for it.
    SDL_Surface* source = surface_;
    auto result = std::make_shared<SDL_Surface*>(nullptr);
    preparedSurface_ = result;
    prepared_ = Scaler().Submit([source, w, h, result] { *result = ScaleSurface(source, w, h); });
}

SDL_Surface* Sprite::TakePrepared(int w, int h) {
    if (!prepared_) return nullptr;
    if (std::abs(w - preparedW_) > 1 || std::abs(h - preparedH_) > 1) return nullptr;
    prepared_->Finish();
    SDL_Surface* surface = *preparedSurface_;
    prepared_.reset();
    preparedSurface_.reset();
    preparedW_ = preparedH_ = 0;
    return surface;
}

void Sprite::DropPrepared() {
    if (!prepared_) return;
    if (!prepared_->Cancel()) prepared_->Wait();
    if (prepared_->Done() && *preparedSurface_) SDL_FreeSurface(*preparedSurface_);
    prepared_.reset();
    preparedSurface_.reset();
    preparedW_ = preparedH_ = 0;
}

void Sprite::ReleaseTextures() {
    for (auto& c : cache_) {
        if (c.Live()) SDL_DestroyTexture(c.texture);
        c = Cached{};
    }
}

SDL_Surface* ScaleSurface(SDL_Surface* source, int w, int h) {
    SDL_Surface* current = source;
    bool owned = false;
    while (current->w >= w * 2 && current->h >= h * 2) {
        SDL_Surface* half = SDL_CreateRGBSurfaceWithFormat(0, current->w / 2, current->h / 2, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_SoftStretchLinear(current, nullptr, half, nullptr);
        if (owned) SDL_FreeSurface(current);
        current = half;
        owned = true;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (current->w == w && current->h == h) SDL_BlitSurface(current, nullptr, out, nullptr);
    else SDL_SoftStretchLinear(current, nullptr, out, nullptr);
    if (owned) SDL_FreeSurface(current);
    return out;
}

SDL_Surface* RotateSurface(SDL_Surface* source, float degrees) {
    const float a = degrees * static_cast<float>(M_PI) / 180.0f, c = std::cos(a), s = std::sin(a);
    const int w = source->w, h = source->h;
    const int ow = std::max(1, static_cast<int>(std::ceil(std::abs(w * c) + std::abs(h * s) - 1e-3f)));
    const int oh = std::max(1, static_cast<int>(std::ceil(std::abs(w * s) + std::abs(h * c) - 1e-3f)));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const auto* src = static_cast<const uint8_t*>(source->pixels);
    const int pitch = source->pitch;
    const auto pixel = [&](int x, int y) -> uint32_t {
        if (static_cast<unsigned>(x) >= static_cast<unsigned>(w) || static_cast<unsigned>(y) >= static_cast<unsigned>(h)) return 0;
        return reinterpret_cast<const uint32_t*>(src + y * pitch)[x];
    };
    const float cx = w / 2.0f, cy = h / 2.0f, ocx = ow / 2.0f, ocy = oh / 2.0f;
    for (int y = 0; y < oh; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        // Back from the turned pixel's centre to the source, stepping along the row (y runs
        // down, so a positive angle turns clockwise on screen).
        const float dy = y + 0.5f - ocy, dx0 = 0.5f - ocx;
        float sx = c * dx0 + s * dy + cx - 0.5f, sy = -s * dx0 + c * dy + cy - 0.5f;
        for (int x = 0; x < ow; ++x, sx += c, sy -= s) {
            if (sx <= -1 || sy <= -1 || sx >= w || sy >= h) {
                row[x] = 0;
                continue;
            }
            const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            const float fx = sx - x0, fy = sy - y0;
            const uint32_t p[4] = {pixel(x0, y0), pixel(x0 + 1, y0), pixel(x0, y0 + 1), pixel(x0 + 1, y0 + 1)};
            if (((p[0] | p[1] | p[2] | p[3]) >> 24) == 0) {
                row[x] = 0;
                continue;
            }
            const float wt[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            // Weighted by alpha, so transparent neighbours do not darken the edges.
            float alpha = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                const float pa = static_cast<float>(p[k] >> 24) * wt[k];
                alpha += pa;
                r += static_cast<float>((p[k] >> 16) & 0xFF) * pa;
                g += static_cast<float>((p[k] >> 8) & 0xFF) * pa;
                b += static_cast<float>(p[k] & 0xFF) * pa;
            }
            const float inv = 1.0f / alpha;
            const auto byte = [](float v) { return static_cast<uint32_t>(std::min(255.0f, v + 0.5f)); };
            row[x] = byte(alpha) << 24 | byte(r * inv) << 16 | byte(g * inv) << 8 | byte(b * inv);
        }
    }
    return out;
}

namespace {
void Tint(SDL_Surface* surface, uint32_t tint) {
    const uint32_t ta = tint >> 24, tr = (tint >> 16) & 0xFF, tg = (tint >> 8) & 0xFF, tb = tint & 0xFF;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            uint32_t p = row[x];
            uint32_t r = ((p >> 16) & 0xFF) * tr / 255, g = ((p >> 8) & 0xFF) * tg / 255, b = (p & 0xFF) * tb / 255;
            uint32_t a = (p >> 24) * ta / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}
}  // namespace

bool Sprite::HasTexture(SDL_Renderer* renderer, int w, int h, uint32_t tint, int turnDegrees) const {
    if (w <= 0 || h <= 0) {
        w = width();
        h = height();
    }
    w = std::min(w, 4096);
    h = std::min(h, 4096);
    for (const auto& c : cache_) {
        if (c.Live() && c.renderer == renderer && c.w == w && c.h == h && c.tint == tint && c.turn == turnDegrees) return true;
    }
    return false;
}

SDL_Texture* Sprite::NearestTexture(SDL_Renderer* renderer, int w, int h, int* madeW, int* madeH) {
    Cached* nearest = nullptr;
    for (auto& c : cache_) {
        if (!c.Live() || c.renderer != renderer || c.tint != 0xFFFFFFFFu || c.turn != 0) continue;
        if (!nearest || std::abs(c.w - w) + std::abs(c.h - h) < std::abs(nearest->w - w) + std::abs(nearest->h - h)) nearest = &c;
    }
    if (!nearest) return nullptr;
    nearest->lastUse = ++useCounter_;
    *madeW = nearest->w;
    *madeH = nearest->h;
    return nearest->texture;
}

SDL_Texture* Sprite::TextureAt(SDL_Renderer* renderer, int w, int h, uint32_t tint, int turnDegrees) {
    if (!surface_ || !renderer) return nullptr;
    if (w <= 0 || h <= 0) {
        w = surface_->w;
        h = surface_->h;
    }
    w = std::min(w, 4096);
    h = std::min(h, 4096);
    ++useCounter_;
    for (auto& c : cache_) {
        if (c.Live() && c.renderer == renderer && c.w == w && c.h == h && c.tint == tint && c.turn == turnDegrees) {
            c.lastUse = useCounter_;
            return c.texture;
        }
    }
    Cached* slot = &cache_[0];
    for (auto& c : cache_) {
        if (!c.Live()) { slot = &c; break; }
        if (c.lastUse < slot->lastUse) slot = &c;
    }
    if (slot->Live()) SDL_DestroyTexture(slot->texture);
    SDL_Surface* scaled = nullptr;
    if (tint == 0xFFFFFFFFu && turnDegrees == 0) scaled = TakePrepared(w, h);
    if (!scaled && w == surface_->w && h == surface_->h) scaled = surface_;
    if (!scaled) {
        scaled = ScaleSurface(surface_, w, h);
        ++scaledOnTheSpot_;
    }
    if (tint != 0xFFFFFFFFu) {
        if (scaled == surface_) scaled = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
        Tint(scaled, tint);
    }
    if (turnDegrees != 0) {
        SDL_Surface* turned = RotateSurface(scaled, static_cast<float>(turnDegrees));
        if (scaled != surface_) SDL_FreeSurface(scaled);
        scaled = turned ? turned : surface_;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, scaled);
    if (scaled != surface_) SDL_FreeSurface(scaled);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    *slot = Cached{renderer, texture, w, h, tint, turnDegrees, useCounter_, generation_};
    return texture;
}

}  // namespace engine
