/*
 * A press inside the parent's circle collider goes to the parent's HOGHiddenObject; otherwise,
 * also when the parent or either component is absent, onOutside is called if set.
 */
#include "game/games/g06_find/HOGTapArea.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/games/g06_find/HOGHiddenObject.h"

namespace game {

void HOGTapArea::OnPointerDown(const engine::PointerEvent& e) {
    engine::GameObject* copy = gameObject()->parent();
    auto* circle = copy ? copy->GetComponent<engine::CircleCollider2D>() : nullptr;
    auto* hidden = copy ? copy->GetComponent<HOGHiddenObject>() : nullptr;
    if (circle && hidden && circle->OverlapPoint(e.position)) {
        hidden->OnTap();
    } else if (onOutside) {
        onOutside();
    }
}

}  // namespace game
