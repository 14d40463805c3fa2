#pragma once
// The word search played by keys: a letter cursor on the grid moved by the arrows. Enter
// or Space starts a selection at the cursor and ends it, through the grid's own press,
// drag and release, so a selection by keys snaps to the eight lines and is judged as a
// finger's; Escape drops a selection in progress (and only then: otherwise it goes back).
// In a grid that reads right to left the arrows still move the way they point.
#include "engine/core/Math.h"
#include "engine/ui/KeyTarget.h"

namespace game::wordsearch {

class CharacterGrid;

class CharacterGridKeys : public engine::KeyTarget {
public:
    CharacterGrid* grid = nullptr;
    int row = 0, column = 0;

    bool OnKey(int sdlKeycode) override;
    void OnFocusChanged(bool focused) override;
    engine::Vec2 CursorPoint() const override;
    engine::Vec2 CursorStep() const override;
    engine::GameObject* cursor() const { return cursor_.Get(); }

protected:
    // A new board may be smaller, or a cell handed back to the pool: the cursor follows.
    void Update() override;

private:
    void Show();
    engine::Ref<engine::GameObject> cursor_;
    bool focused_ = false;
};

}  // namespace game::wordsearch
