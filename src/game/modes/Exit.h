#pragma once
// The navigation button that leaves a screen: to the main menu, out of the app, or to a
// named scene, with an interstitial when its flag says so.
#include <string>

#include "engine/core/Component.h"

namespace game {

class Exit : public engine::Component {
public:
    bool toMainMenu = true;
    bool toExitApp = false;
    std::string sceneName;
    bool showIntestitial = false;

    void onTouchExit();

protected:
    void Start() override;
};

}  // namespace game
