#pragma once
// The sound state (GameHelper::soundMode) applied to a screen: 0 music and sounds, 1 sounds
// without music, 2 silent.
namespace engine {
class AudioSource;
}

namespace game {

void ApplySoundState(engine::AudioSource* music);

}  // namespace game
