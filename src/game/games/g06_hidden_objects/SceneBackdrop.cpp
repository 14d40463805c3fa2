#include "game/games/g06_hidden_objects/SceneBackdrop.h"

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
    if (cam && t->localScale.x > 0 && t->localScale.y > 0) {
        const float high = 2 * cam->orthographicSize + 2 * margin;
        const float wide = 2 * cam->orthographicSize * cam->aspect() + 2 * margin;
        const engine::Vec2 size{wide / t->localScale.x, high / t->localScale.y};
        if (size != t->sizeDelta) t->SetSize(size);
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
