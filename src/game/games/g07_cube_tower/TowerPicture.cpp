/*
 * Flattens many small rectangles into one cached texture. Draw describes the wanted look as a list
 * of numbers, compares it with the list the texture was made from, and repaints only when they
 * differ; LookHash reports the same inputs without drawing.
 */
#include "game/games/g07_cube_tower/TowerPicture.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/LookHasher.h"

namespace game {

void TowerPicture::AddPart(engine::Graphic* part) {
    if (!part) return;
    // A part that is switched off is still read for its colour, place and visibility. The pointer
    // is only borrowed, so the part must live as long as it is drawn from here.
    part->SetEnabled(false);
    parts_.push_back(part);
}

namespace {
// The byte order matches the ARGB8888 surface in Draw, so a key entry can serve as a fill colour:
// opaque red is 0xFFFF0000.
uint32_t Argb(const engine::Color& c) {
    return (uint32_t(c.A8()) << 24) | (uint32_t(c.R8()) << 16) | (uint32_t(c.G8()) << 8) | c.B8();
}
}  // namespace

void TowerPicture::Release() {
    if (baked_) SDL_DestroyTexture(baked_);
    baked_ = nullptr;
    bakedKey_.clear();
}

void TowerPicture::OnDestroy() { Release(); }

uint64_t TowerPicture::LookHash() const {
    engine::LookHasher hash;
    hash.Add(ColourHash());
    for (engine::Graphic* part : parts_) {
        const bool shown = part->gameObject()->activeInHierarchy();
        hash.Add(uint64_t(shown));
        // A hidden part adds only its flag, so recolouring or moving it leaves the hash as it was.
        if (shown) hash.Add(part->color()).Add(part->transform()->WorldRect());
    }
    return hash.Get();
}

void TowerPicture::Draw(engine::DrawContext& ctx, const engine::Rect& worldRect) {
    engine::Renderer& r = ctx.renderer;
    const SDL_Rect dst = r.ToPixels(worldRect);
    if (dst.w <= 0 || dst.h <= 0) return;
    // An SDL texture belongs to the renderer that made it and cannot be drawn by another.
    if (owner_ != r.sdl()) {
        Release();
        owner_ = r.sdl();
    }
    // What the texture shows: its size and background, then each part's colour (0 when
    // hidden) and pixel rectangle.
    std::vector<uint32_t> key{uint32_t(dst.w), uint32_t(dst.h), Argb(Effective(ctx))};
    // Three leading numbers and five per part: 38 parts make 193.
    key.reserve(parts_.size() * 5 + 3);
    const float sx = dst.w / worldRect.width, sy = dst.h / worldRect.height;
    for (engine::Graphic* part : parts_) {
        const bool shown = part->gameObject()->activeInHierarchy();
        const engine::Rect at = part->transform()->WorldRect();
        key.push_back(shown ? Argb(part->color()) : 0);
        // Edges are measured from the picture's corner, so moving the whole picture needs no
        // repaint. Both edges are rounded rather than the width, so parts that share an edge meet
        // without a gap. A negative offset wraps here and is turned back by the int casts below.
        key.push_back(uint32_t(std::lround((at.x - worldRect.x) * sx)));
        key.push_back(uint32_t(std::lround((at.y - worldRect.y) * sy)));
        key.push_back(uint32_t(std::lround((at.x + at.width - worldRect.x) * sx)));
        key.push_back(uint32_t(std::lround((at.y + at.height - worldRect.y) * sy)));
    }
    if (!baked_ || key != bakedKey_) {
        Release();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, dst.w, dst.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) return;
        SDL_FillRect(surface, nullptr, key[2] | 0xFF000000u);
        for (size_t i = 3; i + 4 < key.size(); i += 5) {
            if (key[i] == 0) continue;
            const int x0 = int(key[i + 1]), y0 = int(key[i + 2]), x1 = int(key[i + 3]), y1 = int(key[i + 4]);
            SDL_Rect px{x0, y0, x1 - x0, y1 - y0};
            SDL_FillRect(surface, &px, key[i] | 0xFF000000u);
        }
        baked_ = SDL_CreateTextureFromSurface(owner_, surface);
        SDL_FreeSurface(surface);
        if (!baked_) return;
        SDL_SetTextureBlendMode(baked_, SDL_BLENDMODE_NONE);
        // Stored only once the texture exists, so a failed attempt is repeated at the next draw.
        bakedKey_ = std::move(key);
    }
    r.DrawTexture(baked_, nullptr, dst, ctx.alpha);
}

}  // namespace game
