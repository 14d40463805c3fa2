#pragma once
// The home screen's controller: its start-up work (language, difficulty), and the mode
// launcher.
#include <memory>

#include "engine/core/Scene.h"

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
class Text;
}  // namespace engine

namespace game {

class MainMenu : public engine::Component {
public:
    engine::Text* txtIQTest = nullptr;
    engine::AudioSource* audioSrc = nullptr;
    std::shared_ptr<engine::AudioClip> soundTouch;

    // 1 IQ test, 2 survival, 3 practice; any other number only plays the touch sound.
    void loadGame(int n);

protected:
    void OnEnable() override;
    void Start() override;
};

// The scene "MainMenu".
void BuildMainMenuScene(engine::Scene& scene);

}  // namespace game
