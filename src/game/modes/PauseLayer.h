#pragma once
// The "Paused" card of a mode: shown when the window is minimised, hidden or loses focus
// while a mode runs. It holds the clock at 0 and quiets the music until the player presses
// resume; coming back to the window alone does not resume, so nothing is missed.
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class PauseLayer : public engine::Component {
public:
    engine::GameObject* card = nullptr;     // the card and its scrim, hidden while playing
    engine::AudioSource* music = nullptr;   // the mode's music
    // Whether anything runs that a pause would hold (empty: always); a menu between games
    // has nothing to miss.
    std::function<bool()> running;

    void Pause();
    void Resume();
    bool Paused() const { return paused_; }

    // Pauses the mode of the current scene, if it has a pause layer (the window went away).
    static void PauseRunningGame();

protected:
    void OnDestroy() override;

private:
    bool paused_ = false;
    bool musicWasOn_ = false;
};

// The pause layer over everything else of the mode's canvas (build it last).
PauseLayer* BuildPauseLayer(engine::GameObject* parent, engine::AudioSource* music);

}  // namespace game
