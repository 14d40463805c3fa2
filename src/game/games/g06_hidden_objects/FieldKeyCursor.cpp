#include "game/games/g06_hidden_objects/FieldKeyCursor.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/core/Palette.h"
#include "game/games/g06_hidden_objects/HiddenObjectsGame.h"
#include "game/games/g06_hidden_objects/HiddenObjectsRules.h"
#include "game/games/g06_hidden_objects/WorldCamera.h"

namespace game {

using engine::GameObject;
using engine::Vec2;

namespace {
// A ring (or, at thickness 0, a dot) centred on its parent, sizes in world units.
engine::RawImage* Circle(GameObject* parent, const char* name, float diameter, float thickness, engine::Color colour) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->Place({0.5f, 0.5f}, {0, 0}, {diameter, diameter});
    auto* image = o->AddComponent<engine::RawImage>();
    image->SetColor(colour);
    image->outlineThickness = thickness;
    image->raycastTarget = false;
    return image;
}
}  // namespace

FieldKeyCursor::Grid FieldKeyCursor::FieldGrid() const {
    Grid g;
    if (!game || !game->HasEdges()) return g;
    const Vec2 left = WorldCamera::WorldOf(game->edgeLeft), right = WorldCamera::WorldOf(game->edgeRight);
    const Vec2 bottom = WorldCamera::WorldOf(game->edgeBottom), top = WorldCamera::WorldOf(game->edgeTop);
    const float gap = game->objectGap > 0 ? game->objectGap : 1;
    g.step = gap * 0.5f;
    g.origin = {left.x + HiddenObjectsRules::GapMargin(right.x - left.x, gap), bottom.y};
    // One step past the outer cells where the field goes on beyond them, so that a copy
    // near an edge is as near a step as one in the middle.
    g.columnMin = static_cast<int>(std::floor((left.x - g.origin.x) / g.step + 1e-4f));
    g.columnMax = static_cast<int>(std::ceil((right.x - g.origin.x) / g.step - 1e-4f));
    g.rowMin = 0;
    g.rowMax = static_cast<int>(std::ceil((top.y - bottom.y) / g.step - 1e-4f));
    return g;
}

void FieldKeyCursor::Clamp(const Grid& grid) {
    column = std::clamp(column, grid.columnMin, std::max(grid.columnMin, grid.columnMax));
    row = std::clamp(row, grid.rowMin, std::max(grid.rowMin, grid.rowMax));
}

Vec2 FieldKeyCursor::WorldPoint() const {
    const Grid g = FieldGrid();
    return {g.origin.x + column * g.step, g.origin.y + row * g.step};
}

Vec2 FieldKeyCursor::CursorPoint() const {
    if (GameObject* r = ring_.Get()) return r->transform()->WorldRect().center();
    if (!world) return {0, 0};
    // Not shown yet: where it would be, from the world node's place and scale.
    const engine::Rect w = world->transform()->WorldRect();
    const float scale = world->transform()->localScale.x;
    const Vec2 at = WorldCamera::ToAnchored(WorldPoint());
    return {w.center().x + at.x * scale, w.center().y + at.y * scale};
}

Vec2 FieldKeyCursor::CursorStep() const {
    const float units = world ? world->transform()->localScale.x : 1;
    const float step = FieldGrid().step * units;
    return {step, step};
}

void FieldKeyCursor::Show() {
    if (!world || !game) return;
    GameObject* r = ring_.Get();
    if (!r) {
        // The ring shows the reach of a tap: a copy's circle.
        const float d = 2 * game->objectClickRadius * game->objectGap;
        r = GameObject::Create("keyCursor", world);
        r->transform()->Place({0.5f, 0.5f}, {0, 0}, {d, d});
        // A soft wash and a white edge either side of the ring, so that it reads over
        // any picture.
        Circle(r, "wash", d, 0, palette::primary.WithAlpha(0.14f));
        Circle(r, "halo", d, 9, palette::card);
        Circle(r, "ring", d, 4, palette::primary);
        Circle(r, "dot", d * 0.12f, 0, palette::primary);
        ring_ = r;
    }
    // The white edge reaches 3 canvas units past the ring and 2 inside it.
    const float units = world->transform()->localScale.x > 0 ? world->transform()->localScale.x : 1;
    const float d = 2 * game->objectClickRadius * game->objectGap;
    if (GameObject* halo = r->Find("halo")) halo->transform()->SetSize({d + 6 / units, d + 6 / units});
    const Grid g = FieldGrid();
    if (!placed_) {
        // First shown in the middle of the field.
        const Vec2 bottom = WorldCamera::WorldOf(game->edgeBottom), top = WorldCamera::WorldOf(game->edgeTop);
        const Vec2 left = WorldCamera::WorldOf(game->edgeLeft), right = WorldCamera::WorldOf(game->edgeRight);
        column = static_cast<int>(std::lround(((left.x + right.x) * 0.5f - g.origin.x) / g.step));
        row = static_cast<int>(std::lround(((bottom.y + top.y) * 0.5f - g.origin.y) / g.step));
        placed_ = true;
    }
    Clamp(g);
    r->SetActive(true);
    r->transform()->SetAnchoredPosition(WorldCamera::ToAnchored(WorldPoint()));
    // Over the objects, and over a found copy that has left their container.
    if (world->children().back().get() != r) r->SetAsLastSibling();
    // Round at every window size: the corner radius is in canvas units.
    for (auto* image : r->GetComponentsInChildren<engine::RawImage>(false)) {
        image->cornerRadius = image->transform()->WorldRect().width * 0.5f;
    }
}

void FieldKeyCursor::OnFocusChanged(bool focused) {
    if (focused) Show();
    else if (GameObject* r = ring_.Get()) r->SetActive(false);
}

bool FieldKeyCursor::OnKey(int key) {
    switch (key) {
        case SDLK_LEFT: --column; break;
        case SDLK_RIGHT: ++column; break;
        case SDLK_UP: ++row; break;
        case SDLK_DOWN: --row; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            Show();
            engine::EventSystem::Instance().Tap(CursorPoint());
            return true;
        default: return false;
    }
    Show();
    return true;
}

void FieldKeyCursor::Update() {
    if (GameObject* r = ring_.Get(); r && r->activeSelf()) Show();
}

}  // namespace game
