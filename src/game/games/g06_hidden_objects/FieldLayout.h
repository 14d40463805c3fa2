#pragma once
// Lays the field out for the screen's shape: the first entry of the table whose shape is
// at least as wide as the window sets the camera size, the background's scale, the top
// bar's place and the four field edges. Applied when the template is made (before the
// controller measures the field), and again when the window changes to another entry's
// shape, for the next level to use.
#include <vector>

#include "engine/core/Component.h"
#include "game/games/g06_hidden_objects/HiddenObjectsRules.h"

namespace game {

class WorldCamera;

class FieldLayout : public engine::Component {
public:
    std::vector<FieldLayoutEntry> layoutTable;
    WorldCamera* cam = nullptr;  // default: the camera on this object
    engine::GameObject* backgroundObject = nullptr;
    engine::GameObject* topBarObject = nullptr;
    engine::GameObject *edgeBottom = nullptr, *edgeLeft = nullptr, *edgeRight = nullptr, *edgeTop = nullptr;

    // Applies the entry for this aspect; returns its index, or -1 when none fits (then
    // nothing changes).
    int ApplyFor(float aspect);
    int appliedEntry() const { return applied_; }

protected:
    void Awake() override;
    void Update() override;

private:
    int applied_ = -1;
    float seenAspect_ = 0;  // the window's shape when last looked at
};

}  // namespace game
