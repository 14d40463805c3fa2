/*
 * Paints the tower as flat shaded quads, with outlines on the cube faces. The setters store a
 * value and request a frame; Draw then projects the tower anew and sends the faces to SDL in the
 * order the projection returns them. There is no depth test, so that order alone decides what
 * covers what, and fills and lines must reach SDL in the same sequence.
 */
#include "game/games/g07_cubes/TowerView.h"

#include <SDL.h>

#include "engine/core/Redraw.h"
#include "engine/render/Renderer.h"
#include "engine/ui/LookHasher.h"

namespace game {

void TowerView::SetYaw(float degrees) {
    // Setting the yaw it already has costs no new frame.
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
    hash.Add(ColourHash()).Add(plateColour).Add(frontColour);
    // Going through uint32_t makes an empty place, -1, hash as 4294967295 rather than as a
    // sign-extended 64-bit value.
    for (int place : tower) hash.Add(uint64_t(uint32_t(place)));
    // The length counts too, because a material index past the end of the list is drawn white.
    hash.Add(uint64_t(materials.size()));
    for (const engine::Color& c : materials) hash.Add(c);
    const TowerProjection& p = projection_;
    return hash.Add(p.yawDegrees).Add(p.fovDegrees).Add(p.elevationDegrees).Add(p.canvasHeight).Add(p.unitsPerCube).Get();
}

void TowerView::Draw(engine::DrawContext& ctx, const engine::Rect& worldRect) {
    engine::Renderer& r = ctx.renderer;
    const std::vector<TowerFace> faces = projection_.Project(tower, worldRect.center());
    const float scale = r.scale();
    const engine::Vec2 offset = r.offset();
    auto toPixels = [&](engine::Vec2 p) { return SDL_FPoint{p.x * scale + offset.x, p.y * scale + offset.y}; };
    auto colourOf = [&](const TowerFace& f, float darken) {
        engine::Color c = f.material == -1 ? plateColour
                          : f.material == -2 ? frontColour
                          : f.material < static_cast<int>(materials.size()) ? materials[f.material]
                                                                             : engine::Color::White();
        // Only red, green and blue are darkened; alpha comes from the colour and the context. The
        // products must stay within 0 to 255 to fit the cast.
        const float s = f.shade * darken;
        return SDL_Color{static_cast<Uint8>(c.R8() * s), static_cast<Uint8>(c.G8() * s), static_cast<Uint8>(c.B8() * s),
                         engine::Color(1, 1, 1, c.a * ctx.alpha).A8()};
    };

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    // Enough for all faces in a single batch, at four corners and two triangles each.
    vertices.reserve(faces.size() * 4);
    indices.reserve(faces.size() * 6);
    // Opaque faces need no blending, and the software rasteriser is much quicker without.
    SDL_SetRenderDrawBlendMode(r.sdl(), ctx.alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Faces go in batches, each followed by its edges, so a nearer face covers the edges
    // of the faces behind it.
    auto flush = [&] {
        if (indices.empty()) return;
        SDL_RenderGeometry(r.sdl(), nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        // Both lists are emptied together, since the indices count from the start of the current
        // batch.
        vertices.clear();
        indices.clear();
    };
    for (const TowerFace& f : faces) {
        const SDL_Color fill = colourOf(f, 1);
        // For the third face of a batch base is 8, giving triangles 8, 9, 10 and 8, 10, 11.
        const int base = static_cast<int>(vertices.size());
        for (const engine::Vec2& p : f.corners) vertices.push_back({toPixels(p), fill, {0, 0}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
        // Plate and front faces have no outline, so they wait in the batch.
        if (f.material < 0) continue;
        // The lines below are drawn at once while fills are queued; without this flush the face's
        // own fill would land on top of its outline.
        flush();
        const SDL_Color edge = colourOf(f, 0.72f);
        SDL_SetRenderDrawColor(r.sdl(), edge.r, edge.g, edge.b, edge.a);
        SDL_FPoint outline[5];
        // The fifth point repeats the first and closes the outline.
        for (int k = 0; k < 5; ++k) outline[k] = toPixels(f.corners[k % 4]);
        SDL_RenderDrawLinesF(r.sdl(), outline, 5);
    }
    // Draws what was queued after the last cube face, or everything when there are no cubes.
    flush();
}

}  // namespace game
