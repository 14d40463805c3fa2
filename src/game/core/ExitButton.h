#pragma once
// The navigation button that leaves a screen: to the main menu, out of the app, or to a
// named scene, with an interstitial when its flag says so.
#include <string>

#include "engine/core/Component.h"

namespace game {

class ExitButton : public engine::Component {
public:
    bool toMainMenu = true;
    bool toExitApp = false;
    std::string sceneName;
    bool showInterstitial = false;

    void Leave();

protected:
    void Start() override;
};

}  // namespace game
