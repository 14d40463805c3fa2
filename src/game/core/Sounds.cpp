#include "game/core/Sounds.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"

namespace game {

std::shared_ptr<engine::AudioClip> Sound(std::string_view name) { return engine::AudioClips::Get(std::string(name)); }

}  // namespace game
