#pragma once
// The sound on/off switch of the hidden-object scene: it turns the volume of a sound
// object's audio source between 0 and its full volume, keeps the choice under a float
// preference ("SoundVolume"), and shows off as a half-transparent picture.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class AudioSource;
class Image;
}  // namespace engine

namespace game {

class HOGToggleSound : public engine::Component, public engine::IPointerClickHandler {
public:
    std::string soundObjectTag = "GameController";
    engine::GameObject* soundObject = nullptr;
    std::string prefKey = "SoundVolume";
    float defaultVolume = 1;
    float currentState = 1;

    void ToggleSound();
    void SetSound();
    void StartSound();
    void OnPointerClick(const engine::PointerEvent&) override { ToggleSound(); }

protected:
    void Awake() override;

private:
    engine::AudioSource* Source() const;
};

}  // namespace game
