/*
 * Paints numbered scenes into SDL surfaces and offers them to the resource loader under the
 * "detail/" prefix. The provider turns the path into a scene number, makes the scene and draws it
 * in layers: background, shapes, then pool pictures. The picture pool is registered along with the
 * provider because drawing a scene loads from it.
 */
#include "game/games/g11_picture_detail/DetailPictures.h"

#include <SDL.h>

#include <cmath>
#include <string_view>

#include "content/pictures/PicturePool.h"
#include "content/shapes/PuzzleSurface.h"
#include "content/shapes/ShapeCanvas.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "game/games/g11_picture_detail/DetailScene.h"

namespace game {
namespace {

// Pixels of the drawn scene: the sample's size on a 1280 x 720 screen, so that the sample
// is drawn without scaling; the close-ups scale it up (their pool pictures are no sharper).
constexpr int kPixels = 380;

SDL_Surface* Draw(const DetailScene& scene) {
    const float scale = kPixels / DetailScene::kPictureSize;
    const float mid = kPixels / 2.0f;
    content::ShapeCanvas canvas(kPixels, kPixels);
    for (const DetailShape& s : scene.shapes) {
        const float cx = mid + s.centre.x * scale, cy = mid + s.centre.y * scale, r = s.size * scale / 2;
        // Signed distance to the shape's outline: negative inside, zero on the edge, positive
        // outside. With r = 10 the ring covers radii 5.8 to 10.2, and the rounded square has
        // half-side 10 with corners of radius 3.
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
        // The extra pixel leaves room for shapes reaching past r: a diamond's tip lies at about
        // 1.06 r, which is 15.9 for the largest r of 15.
        canvas.Paint(cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1, distance, {.fill = s.colour});
    }
    SDL_Surface* shapes = content::ToSurface(canvas.ToPixelBuffer());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kPixels, kPixels, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shapes || !surface) {
        // SDL_FreeSurface accepts null, so this covers either surface failing.
        SDL_FreeSurface(shapes);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, scene.background);
    // Blending lets the background show through the half-transparent shapes.
    SDL_SetSurfaceBlendMode(shapes, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(shapes, nullptr, surface, nullptr);
    SDL_FreeSurface(shapes);
    const int side = static_cast<int>(DetailScene::kSpotPictureSize * scale);
    for (int i = 0; i < DetailScene::kSpots; ++i) {
        std::shared_ptr<engine::Sprite> picture = content::PicturePool::Load(scene.pictures[i]);
        // A picture that fails to load leaves its spot with just the background and shapes.
        if (!picture || !picture->surface()) continue;
        const engine::Vec2 spot = DetailScene::Spots()[i];
        // The spot is the picture's centre, so half the side comes off: spot (-120, -122) puts the
        // corner at (22, 20).
        SDL_Rect to{static_cast<int>(mid + spot.x * scale) - side / 2, static_cast<int>(mid + spot.y * scale) - side / 2, side, side};
        SDL_SetSurfaceBlendMode(picture->surface(), SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(picture->surface(), nullptr, surface, &to);
    }
    return surface;
}

}  // namespace

void RegisterDetailPictures() {
    content::PicturePool::Register();
    engine::Resources::RegisterPictureProvider("detail/", [](std::string_view path) -> SDL_Surface* {
        const int n = DetailScene::NumberOf(path);
        // Rejected here because Make would wrap -1 round to scene 9.
        if (n < 0) return nullptr;
        return Draw(DetailScene::Make(n));
    });
}

}  // namespace game
