#pragma once
// A board played by keys: a picture to search, a grid of letters. The keyboard focus lands
// on it as on a button (Tab and the arrows in reading order, only where a tap at its
// object's centre reaches it), and while it has the focus the arrows, Enter, Space and
// Escape are its own: it moves a cursor of its own and acts through the same path a finger
// takes. Tab always leaves it for the screen's buttons.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class KeyTarget : public Component {
public:
    // A key while the board has the focus; true when it was used. A key it leaves goes on
    // to its usual meaning (Escape: back).
    virtual bool OnKey(int sdlKeycode) = 0;
    // The focus came or went: the board shows or hides its cursor.
    virtual void OnFocusChanged(bool /*focused*/) {}

    // Where the cursor is on the canvas and how far one arrow moves it (automation reads
    // these to steer by keys).
    virtual Vec2 CursorPoint() const = 0;
    virtual Vec2 CursorStep() const = 0;

    // A board whose cursor is its own sign of focus does without the ring round it.
    bool showsRing = true;
};

}  // namespace engine
