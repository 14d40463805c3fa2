/*
 * Keeps currentState, the saved preference, the picture's opacity and the source's volume in step:
 * each change goes through SetSound, which writes all of them.
 */
#include "game/games/g06_hidden_objects/HOGToggleSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"

namespace game {

engine::AudioSource* HOGToggleSound::Source() const {
    return soundObject ? soundObject->GetComponent<engine::AudioSource>() : nullptr;
}

void HOGToggleSound::Awake() {
    if (!soundObject && !soundObjectTag.empty()) {
        if (engine::Scene* scene = gameObject()->scene()) soundObject = scene->FindWithTag(soundObjectTag);
    }
    // A saved choice wins over the source's own volume, and the default is the last resort.
    // SetSound then saves the result, even on a first run.
    if (engine::PlayerPrefs::HasKey(prefKey)) currentState = engine::PlayerPrefs::GetFloat(prefKey, defaultVolume);
    else if (engine::AudioSource* source = Source()) currentState = source->volume;
    else currentState = defaultVolume;
    SetSound();
}

void HOGToggleSound::ToggleSound() {
    // Only an exact match with defaultVolume counts as on: with a default of 1, a saved 0.6 goes
    // to 1 first and to 0 on the next toggle.
    currentState = currentState == defaultVolume ? 0.0f : defaultVolume;
    SetSound();
}

void HOGToggleSound::SetSound() {
    engine::PlayerPrefs::SetFloat(prefKey, currentState);
    if (auto* image = GetComponent<engine::Image>()) {
        engine::Color c = image->color();
        c.a = currentState == defaultVolume ? 1.0f : 0.5f;
        image->SetColor(c);
    }
    if (engine::AudioSource* source = Source()) source->volume = currentState;
}

void HOGToggleSound::StartSound() {
    if (engine::AudioSource* source = Source()) source->Play();
}

}  // namespace game
