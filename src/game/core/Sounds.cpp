/*
 * Fetches clips by name from the engine's clip store and builds a looping music source from one of
 * them.
 */
#include "game/core/Sounds.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/audio/AudioClips.h"

namespace game {

std::shared_ptr<engine::AudioClip> Sound(std::string_view name) { return engine::AudioClips::Get(std::string(name)); }

engine::AudioSource* AddMusic(engine::GameObject* object) {
    auto* music = object->AddComponent<engine::AudioSource>();
    music->clip = Sound("music");
    music->loop = true;
    music->playOnAwake = true;
    // Under the feedback sounds, never over them.
    music->volume = 0.6f;
    // Handed back so that the caller can pass it to ApplySoundState.
    return music;
}

}  // namespace game
