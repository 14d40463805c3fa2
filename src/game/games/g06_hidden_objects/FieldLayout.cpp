/*
 * Applies the table entry picked for the camera's aspect, first in Awake and then from Update
 * whenever the pick changes. Objects left null are skipped, so a template may do without some of
 * them.
 */
#include "game/games/g06_hidden_objects/FieldLayout.h"

#include "engine/core/GameObject.h"
#include "game/games/g06_hidden_objects/WorldCamera.h"

namespace game {

namespace {
void PlaceAt(engine::GameObject* object, engine::Vec2 world) {
    if (object) object->transform()->SetAnchoredPosition(WorldCamera::ToAnchored(world));
}
}  // namespace

void FieldLayout::Awake() {
    if (!cam) cam = GetComponent<WorldCamera>();
    if (!cam) return;
    seenAspect_ = cam->aspect();
    ApplyFor(seenAspect_);
}

void FieldLayout::Update() {
    if (!cam) return;
    const float aspect = cam->aspect();
    if (aspect == seenAspect_) return;
    seenAspect_ = aspect;
    // A new aspect that picks the same entry moves nothing. A pick of -1 does reach ApplyFor,
    // which returns early and keeps the last applied entry.
    if (HiddenObjectsRules::PickLayout(layoutTable, aspect) != applied_) ApplyFor(aspect);
}

int FieldLayout::ApplyFor(float aspect) {
    const int entry = HiddenObjectsRules::PickLayout(layoutTable, aspect);
    if (entry < 0) return -1;
    const FieldLayoutEntry& e = layoutTable[entry];
    if (cam) {
        // The size is set before Fit, which has to work with the new value.
        cam->orthographicSize = e.cameraSize;
        cam->Fit();
    }
    if (backgroundObject) backgroundObject->transform()->SetLocalScale(e.backgroundScale);
    PlaceAt(topBarObject, e.topBarPosition);
    PlaceAt(edgeBottom, e.bottom);
    PlaceAt(edgeLeft, e.left);
    PlaceAt(edgeRight, e.right);
    PlaceAt(edgeTop, e.top);
    applied_ = entry;
    return entry;
}

}  // namespace game
