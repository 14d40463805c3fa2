/*
 * Mode 1 disables just the music source, which may be null; mode 2 also sets the listener's volume
 * to 0.
 */
#include "game/core/SoundState.h"

#include "engine/audio/AudioSource.h"
#include "game/core/GameHelper.h"

namespace game {

void ApplySoundState(engine::AudioSource* music) {
    const int mute = GameHelper::soundMode;
    if (music) music->SetEnabled(mute != 1 && mute != 2);
    engine::AudioListener::SetVolume(mute == 2 ? 0.0f : 1.0f);
}

}  // namespace game
