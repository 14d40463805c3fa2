#include "game/games/g06_hidden_objects/SceneBackdrop.h"

#include <algorithm>
#include <cmath>

#include "content/scenery/SceneryPictures.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/games/g06_hidden_objects/WorldCamera.h"

namespace game {

void SceneBackdrop::Refresh() {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    engine::Transform* t = transform();
    engine::GameObject* world = gameObject()->parent();
    if (cam && world && t->localScale.x > 0 && t->localScale.y > 0) {
        // Measured on the canvas, so that the meadow still reaches every edge of the window
        // when the board is drawn smaller or moved to keep clear of the chrome.
        const float unit = world->transform()->WorldMatrix().scale.x;  // canvas units per world unit
        const engine::Rect canvas = engine::Transform::CanvasRect();
        const engine::Vec2 centre = t->WorldRect().center();
        if (unit > 0) {
            const float halfWide = std::max(centre.x - canvas.x, canvas.xMax() - centre.x) / unit + margin;
            const float halfHigh = std::max(centre.y - canvas.y, canvas.yMax() - centre.y) / unit + margin;
            const engine::Vec2 size{2 * halfWide / t->localScale.x, 2 * halfHigh / t->localScale.y};
            // A change under a hundredth of a unit is rounding, and would redraw the window.
            if (std::abs(size.x - t->sizeDelta.x) > 0.01f || std::abs(size.y - t->sizeDelta.y) > 0.01f) t->SetSize(size);
        }
    }
    const engine::Rect shown = t->WorldRect();
    const float px = engine::Canvas::ScaleFactor();
    const std::string path = content::SceneryPicturePath(shown.width * px, shown.height * px);
    if (path == shownPath_) return;
    shownPath_ = path;
    content::RegisterSceneryProvider();
    auto sprite = engine::Resources::LoadPicture(path);
    // Without its picture the backdrop stays the plain colour it was built with.
    if (!sprite) return;
    image->SetColor(engine::Color::White());
    image->SetSprite(std::move(sprite));
}

}  // namespace game
