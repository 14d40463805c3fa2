#pragma once
// The synthesized clips by name ("touch", "correct", "wrong", "timeout", "fanfare",
// "click", "show", "extralife", "loselife", "music"); made at start-up by the app.
#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace game {

std::shared_ptr<engine::AudioClip> Sound(std::string_view name);

}  // namespace game
