/*
 * Scales the world object so that the camera's visible height fills the window's height, with
 * sizes measured in canvas units.
 */
#include "game/games/g06_hidden_objects/WorldCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace game {

namespace {
// The window in canvas units: the canvas is fitted inside it, so one side may be longer.
engine::Vec2 WindowInCanvasUnits() {
    engine::Renderer* r = engine::Renderer::Current();
    if (!r || r->outputWidth() <= 0 || r->outputHeight() <= 0 || r->scale() <= 0) {
        // With no usable renderer the reference canvas size stands in, which also keeps the
        // divisions by scale and height valid.
        return {engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight};
    }
    return {r->outputWidth() / r->scale(), r->outputHeight() / r->scale()};
}
}  // namespace

engine::Vec2 WorldCamera::WorldOf(const engine::GameObject* object) { return FromAnchored(object->transform()->anchoredPosition); }

float WorldCamera::aspect() const {
    engine::Vec2 w = WindowInCanvasUnits();
    return w.x / w.y;
}

float WorldCamera::UnitsToCanvas() const {
    const float size = orthographicSize > 0 ? orthographicSize : 5;
    // Height alone sets the scale: 1000 canvas units at size 5 give 1000 / 10 = 100 per world
    // unit.
    return WindowInCanvasUnits().y / (2 * size);
}

void WorldCamera::Fit() {
    if (!world) return;
    const float scale = UnitsToCanvas();
    if (world->transform()->localScale.x != scale) world->transform()->SetLocalScale(scale);
}

}  // namespace game
