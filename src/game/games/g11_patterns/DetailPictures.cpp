/*
 * Draws the scenes of the detail game on demand and offers them as pictures under "detail/". A
 * requested number selects a scene, whose shapes are painted on a canvas and turned into a
 * surface, with pool pictures then blitted over its spots. The pool therefore has to be registered
 * for those pictures to load.
 */
#include "game/games/g11_patterns/DetailPictures.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <string_view>

#include "content/pictures/PicturePool.h"
#include "content/shapes/PuzzleSurface.h"
#include "content/shapes/ShapeCanvas.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "game/games/g11_patterns/DetailScene.h"

namespace game {
namespace {

// Pixels of the drawn scene: the close-ups show it one and a half times the sample's size.
constexpr int kPixels = 576;

// Scene coordinates are measured from the picture's centre, so each is scaled to pixels and
// shifted by mid. Returns null if no surface could be made; otherwise the caller receives the new
// surface.
SDL_Surface* Draw(const DetailScene& scene) {
    const float scale = kPixels / DetailScene::kPictureSize;
    const float mid = kPixels / 2.0f;
    content::ShapeCanvas canvas(kPixels, kPixels);
    // A distance of -1 everywhere counts as inside, so the background fills the canvas.
    canvas.Paint(0, 0, kPixels, kPixels, [](float, float) { return -1.0f; }, {.fill = scene.background});
    for (const DetailShape& s : scene.shapes) {
        const float cx = mid + s.centre.x * scale, cy = mid + s.centre.y * scale, r = s.size * scale / 2;
        // Signed distance to the shape's edge in pixels, negative inside. With r as half the size,
        // kind 0 is a disc and kind 1 a ring from 0.58r to 1.02r. Kind 2 is a rounded square
        // reaching 0.7r + 0.3r = r from its centre, and other kinds are a diamond, where 0.7071
        // turns the sum of offsets into distance across its slanted side.
        auto distance = [&](float x, float y) {
            const float dx = x - cx, dy = y - cy;
            switch (s.kind) {
                case 0: return std::hypot(dx, dy) - r;
                case 1: return std::fabs(std::hypot(dx, dy) - r * 0.8f) - r * 0.22f;
                case 2: {
                    const float qx = std::fabs(dx) - r * 0.7f, qy = std::fabs(dy) - r * 0.7f;
                    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r * 0.3f;
                }
                default: return (std::fabs(dx) + std::fabs(dy)) * 0.7071f - r * 0.75f;
            }
        };
        canvas.Paint(cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1, distance, {.fill = s.colour});
    }
    SDL_Surface* surface = content::ToSurface(canvas.ToPixelBuffer());
    if (!surface) return nullptr;
    const int side = static_cast<int>(DetailScene::kSpotPictureSize * scale);
    for (int i = 0; i < DetailScene::kSpots; ++i) {
        std::shared_ptr<engine::Sprite> picture = content::PicturePool::Load(scene.pictures[i]);
        // A picture that can't be loaded leaves its spot bare and the rest of the scene still
        // draws.
        if (!picture || !picture->surface()) continue;
        const engine::Vec2 spot = DetailScene::Spots()[i];
        SDL_Rect to{static_cast<int>(mid + spot.x * scale) - side / 2, static_cast<int>(mid + spot.y * scale) - side / 2, side, side};
        // Blending lets the scene show through the picture's transparent parts.
        SDL_SetSurfaceBlendMode(picture->surface(), SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(picture->surface(), nullptr, surface, &to);
    }
    return surface;
}

}  // namespace

void RegisterDetailPictures() {
    content::PicturePool::Register();
    engine::Resources::RegisterPictureProvider("detail/", [](std::string_view path) -> SDL_Surface* {
        std::string_view number = path.substr(std::string_view("detail/").size());
        int n = 0;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
        // The whole remainder must be a number in range: "detail/3x" and "detail/" give null, as
        // does a negative or too large scene.
        if (ec != std::errc() || end != number.data() + number.size() || n < 0 || n >= DetailScene::kScenes) return nullptr;
        return Draw(DetailScene::Make(n));
    });
}

}  // namespace game
