#pragma once
// The synthesized clips by name ("touch", "correct", "wrong", "timeout", "fanfare",
// "click", "show", "extralife", "loselife", "music"); made at start-up by the app.
#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}

namespace game {

std::shared_ptr<engine::AudioClip> Sound(std::string_view name);

// The quiet music loop of a screen, as a source on the object (the sound state turns it off).
engine::AudioSource* AddMusic(engine::GameObject* object);

}  // namespace game
