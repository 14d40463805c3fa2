#include "game/games/g07_cube_tower/TowerView.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Redraw.h"
#include "engine/render/Renderer.h"
#include "engine/ui/LookHasher.h"

namespace game {

void TowerView::SetYaw(float degrees) {
    if (projection_.yawDegrees == degrees) return;
    projection_.yawDegrees = degrees;
    engine::Redraw::Request();
}

void TowerView::SetFieldOfView(float degrees) {
    projection_.fovDegrees = degrees;
    engine::Redraw::Request();
}

void TowerView::SetTower(const Tower& t) {
    tower = t;
    engine::Redraw::Request();
}

uint64_t TowerView::LookHash() const {
    engine::LookHasher hash;
    hash.Add(plateColour).Add(frontColour);  // its own colour is not drawn
    // Each cube by the colour it is drawn in, so materials no cube uses do not count.
    for (int material : tower) {
        if (material < 0) hash.Add(uint64_t(0));
        else hash.Add(material < static_cast<int>(materials.size()) ? materials[material] : engine::Color::White());
    }
    const TowerProjection& p = projection_;
    return hash.Add(p.yawDegrees).Add(p.fovDegrees).Add(p.elevationDegrees).Add(p.canvasHeight).Add(p.unitsPerCube).Get();
}

void TowerView::Draw(engine::DrawContext& ctx, const engine::Rect& worldRect) {
    engine::Renderer& r = ctx.renderer;
    const engine::Vec2 centre = worldRect.center();
    const std::vector<TowerFace> faces = projection_.Project(tower, centre);
    const float scale = r.scale();
    const engine::Vec2 offset = r.offset();
    // The projection is made for the view at its own size: a view drawn smaller (a help
    // card's preview) shrinks it about its centre.
    const float local = transform()->LocalRect().width;
    const float shrink = local > 0 ? worldRect.width / local : 1;
    auto toPixels = [&](engine::Vec2 p) {
        p = {centre.x + (p.x - centre.x) * shrink, centre.y + (p.y - centre.y) * shrink};
        return SDL_FPoint{p.x * scale + offset.x, p.y * scale + offset.y};
    };
    auto colourOf = [&](const TowerFace& f, float darken) {
        engine::Color c = f.material == -1 ? plateColour
                          : f.material == -2 ? frontColour
                          : f.material < static_cast<int>(materials.size()) ? materials[f.material]
                                                                             : engine::Color::White();
        const float s = f.shade * darken;
        return SDL_Color{static_cast<Uint8>(c.R8() * s), static_cast<Uint8>(c.G8() * s), static_cast<Uint8>(c.B8() * s),
                         engine::Color(1, 1, 1, c.a * ctx.alpha).A8()};
    };

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(faces.size() * 20);
    indices.reserve(faces.size() * 30);
    // Opaque faces need no blending, and the software rasteriser is much quicker without.
    SDL_SetRenderDrawBlendMode(r.sdl(), ctx.alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    auto quad = [&](const SDL_FPoint (&p)[4], SDL_Color colour) {
        const int base = static_cast<int>(vertices.size());
        for (const SDL_FPoint& q : p) vertices.push_back({q, colour, {0, 0}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    };
    // All in one batch, back to front, each face followed by its edges, so a nearer face
    // covers the edges of the faces behind it. The edges are one-pixel bands of triangles
    // rather than lines: a line clipped to the redrawn part of the screen steps through
    // other pixels than the same line drawn whole, a triangle covers the same ones.
    for (const TowerFace& f : faces) {
        SDL_FPoint corners[4];
        for (int k = 0; k < 4; ++k) corners[k] = toPixels(f.corners[k]);
        quad(corners, colourOf(f, 1));
        if (f.material < 0) continue;
        const SDL_Color edge = colourOf(f, 0.72f);
        for (int k = 0; k < 4; ++k) {
            const SDL_FPoint a = corners[k], b = corners[(k + 1) % 4];
            // Half a pixel across the line's main direction, either way: one pixel per
            // column (or row), as a drawn line has.
            const bool flat = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
            const float hx = flat ? 0 : 0.5f, hy = flat ? 0.5f : 0;
            const SDL_FPoint band[4] = {{a.x - hx, a.y - hy}, {b.x - hx, b.y - hy}, {b.x + hx, b.y + hy}, {a.x + hx, a.y + hy}};
            quad(band, edge);
        }
    }
    if (!indices.empty()) {
        SDL_RenderGeometry(r.sdl(), nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }
}

}  // namespace game
