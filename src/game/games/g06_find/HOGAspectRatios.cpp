/*
 * Picks a layout entry for the camera's aspect and writes it to the camera, background, top bar
 * and edges, whose world positions are converted to anchored ones. Awake does this once, and
 * Update repeats it only when a changed aspect selects a different entry.
 */
#include "game/games/g06_find/HOGAspectRatios.h"

#include "engine/core/GameObject.h"
#include "game/games/g06_find/HOGWorldCamera.h"

namespace game {

namespace {
void PlaceAt(engine::GameObject* object, engine::Vec2 world) {
    if (object) object->transform()->SetAnchoredPosition(HOGWorldCamera::ToAnchored(world));
}
}  // namespace

void HOGAspectRatios::Awake() {
    if (!cam) cam = GetComponent<HOGWorldCamera>();
    // Without a camera there is no aspect to read, so Update stays idle too.
    if (!cam) return;
    seenAspect_ = cam->aspect();
    ApplyFor(seenAspect_);
}

void HOGAspectRatios::Update() {
    if (!cam) return;
    const float aspect = cam->aspect();
    if (aspect == seenAspect_) return;
    seenAspect_ = aspect;
    if (HOGRules::PickLayout(customAspect, aspect) != applied_) ApplyFor(aspect);
}

int HOGAspectRatios::ApplyFor(float aspect) {
    const int entry = HOGRules::PickLayout(customAspect, aspect);
    if (entry < 0) return -1;
    const CustomAspects& e = customAspect[entry];
    if (cam) {
        cam->orthographicSize = e.cameraSize;
        cam->Fit();
    }
    // Objects that are not assigned are skipped, so a partial setup still gets the rest.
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
