#include "engine/render/Sprite.h"

#include <algorithm>

namespace engine {

Sprite::Sprite(std::string name, SDL_Surface* surface) : name_(std::move(name)) {
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    surface_ = surface;
}

Sprite::~Sprite() {
    ReleaseTextures();
    if (surface_) SDL_FreeSurface(surface_);
}

void Sprite::ReleaseTextures() {
    for (auto& c : cache_) {
        if (c.texture) SDL_DestroyTexture(c.texture);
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

SDL_Texture* Sprite::TextureAt(SDL_Renderer* renderer, int w, int h, uint32_t tint) {
    if (!surface_ || !renderer) return nullptr;
    if (w <= 0 || h <= 0) {
        w = surface_->w;
        h = surface_->h;
    }
    w = std::min(w, 4096);
    h = std::min(h, 4096);
    ++useCounter_;
    for (auto& c : cache_) {
        if (c.texture && c.renderer == renderer && c.w == w && c.h == h && c.tint == tint) {
            c.lastUse = useCounter_;
            return c.texture;
        }
    }
    Cached* slot = &cache_[0];
    for (auto& c : cache_) {
        if (!c.texture) { slot = &c; break; }
        if (c.lastUse < slot->lastUse) slot = &c;
    }
    if (slot->texture) SDL_DestroyTexture(slot->texture);
    SDL_Surface* scaled = (w == surface_->w && h == surface_->h) ? surface_ : ScaleSurface(surface_, w, h);
    if (tint != 0xFFFFFFFFu) {
        if (scaled == surface_) scaled = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0);
        Tint(scaled, tint);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, scaled);
    if (scaled != surface_) SDL_FreeSurface(scaled);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    *slot = Cached{renderer, texture, w, h, tint, useCounter_};
    return texture;
}

}  // namespace engine
