#pragma once
// The back key (Escape, a phone's back button) closes the top-most thing the player can
// close: a card or dialog before the layer under it, a layer before the screen. Each
// closable thing carries a BackAction saying what "back" means for it; HandleBack runs
// the one on top. Only when nothing in the scene takes it does the caller decide (a bare
// first screen may quit).
#include <functional>

#include "engine/core/Component.h"

namespace engine {

class BackAction : public Component {
public:
    // Higher levels are closed first, whatever the drawing order says.
    enum Level { Screen = 0, Layer = 1, Dialog = 2, Overlay = 3 };

    int level = Layer;
    // Empty: the thing swallows the key and stays (a question that must be answered).
    std::function<void()> onBack;
};

// Adds a BackAction to object.
BackAction* AddBackAction(GameObject* object, int level, std::function<void()> onBack);

// Runs the BackAction of the top-most active object (highest level, then drawn last;
// the persistent scene draws above the current one). False when there is none.
bool HandleBack();

}  // namespace engine
