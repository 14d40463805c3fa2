#pragma once
// The search played by keys. The focus stays on the field as a whole — a ring that jumped
// from object to object would show where the copies are — and a cursor ring over the
// field moves with the arrows (a held key repeats); Enter or Space taps at its centre
// through the same path a finger's tap takes, so a find, a miss and what the miss costs
// are a tap's. The ring is as wide as a copy's tap circle. It steps half the decoy grid
// on the grid's own lines, so every gap between decoys is on its path and no point of the
// field is farther than a third of a gap from a step: well inside every copy's circle.
// The field does not mirror in a right-to-left language, and neither do its arrows.
#include "engine/core/Math.h"
#include "engine/ui/KeyTarget.h"

namespace game {

class HiddenObjectsGame;

class FieldKeyCursor : public engine::KeyTarget {
public:
    HiddenObjectsGame* game = nullptr;
    engine::GameObject* world = nullptr;  // the node the field's objects are placed under

    FieldKeyCursor() { showsRing = false; }

    bool OnKey(int sdlKeycode) override;
    void OnFocusChanged(bool focused) override;
    engine::Vec2 CursorPoint() const override;
    engine::Vec2 CursorStep() const override;

    // The cursor's point in world units (y up), on the current field.
    engine::Vec2 WorldPoint() const;
    engine::GameObject* ring() const { return ring_.Get(); }
    // Steps from the first decoy cell, rightwards and upwards.
    int column = 0, row = 0;

protected:
    // The field can change shape with the window: the ring follows its step.
    void Update() override;

private:
    struct Grid {
        engine::Vec2 origin;  // the first decoy cell
        float step = 0.5f;
        int columnMin = 0, columnMax = 0, rowMin = 0, rowMax = 0;
    };
    Grid FieldGrid() const;
    void Clamp(const Grid& grid);
    void Show();
    engine::Ref<engine::GameObject> ring_;
    bool placed_ = false;
};

}  // namespace game
