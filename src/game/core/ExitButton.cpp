#include "game/core/ExitButton.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "game/core/GameHelper.h"

namespace game {

void ExitButton::Start() {
    if (showInterstitial) GameHelper::RequestInterstitial();
    if (auto* button = GetComponent<engine::Button>()) button->AddListener([this] { Leave(); });
}

void ExitButton::Leave() {
    if (showInterstitial) GameHelper::ShowInterstitial();
    // Leaving while a help layer holds the game still (time scale 0) must not leave the
    // next screen frozen.
    engine::Time::timeScale = 1.0f;
    if (toMainMenu) engine::SceneManager::LoadScene("MainMenu");
    else if (toExitApp) engine::Device::Quit();
    else engine::SceneManager::LoadScene(sceneName);
}

}  // namespace game
