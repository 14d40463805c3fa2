#pragma once
// Keyboard play: a visible focus ring over the buttons, switches and text fields of the screen, moved in reading
// order by Tab (Shift+Tab back) and the arrow keys, mirrored in a right-to-left language;
// Enter or Space presses the focused button through the same path a tap takes. Only a
// button a tap at its centre would reach can take the focus, so whatever a dialog or a
// cover hides is skipped. Digits 1 to 9 go to a handler the game sets (answer cards).
// A board (KeyTarget) is a stop too: while it has the focus its keys are its own.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class KeyTarget;
class Scene;

class KeyboardFocus {
public:
    static KeyboardFocus& Instance();

    // A navigation key: true when it was one and was handled.
    bool Key(int sdlKeycode, bool shift);

    // The buttons and boards that can take the focus now, in reading order.
    std::vector<GameObject*> Order() const;
    GameObject* Focused() const { return focused_.Get(); }
    // The board that has the focus, if a board has it.
    KeyTarget* FocusedBoard() const;
    // Moves the focus (and the ring) to a button; nullptr hides the ring.
    void SetFocused(GameObject* button);
    void Step(int direction);
    void Press();

    void SetRightToLeft(bool rtl) { rightToLeft_ = rtl; }
    bool RightToLeft() const { return rightToLeft_; }

    Color ringColor = Color::Hex(0x202124);  // a program gives its accent colour
    // Digit 1..9 pressed with nothing focused taking it; true when it was used.
    std::function<bool(int digit)> onDigit;

    void Reset();

    // The reading order of rectangles: rows from the top (centres within `rowTolerance`
    // of the row's first share it), each row left to right (right to left when rtl).
    static std::vector<int> ReadingOrder(const std::vector<Rect>& rects, bool rtl, float rowTolerance = 24);

private:
    Ref<GameObject> focused_;
    Ref<GameObject> ring_;
    bool rightToLeft_ = false;
};

}  // namespace engine
