/*
 * Sorts a press by the parent's circle collider: inside it the parent's HiddenObject takes the
 * tap, otherwise onOutside does, if set.
 */
#include "game/games/g06_hidden_objects/CopyTapArea.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/games/g06_hidden_objects/HiddenObject.h"

namespace game {

void CopyTapArea::OnPointerDown(const engine::PointerEvent& e) {
    engine::GameObject* copy = gameObject()->parent();
    auto* circle = copy ? copy->GetComponent<engine::CircleCollider2D>() : nullptr;
    auto* hidden = copy ? copy->GetComponent<HiddenObject>() : nullptr;
    // A parent lacking either component also sends the press to onOutside.
    if (circle && hidden && circle->OverlapPoint(e.position)) {
        hidden->OnTap();
    } else if (onOutside) {
        onOutside(e.position);
    }
}

}  // namespace game
