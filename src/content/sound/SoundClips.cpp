#include "content/sound/SoundClips.h"

#include "content/sound/SoundSynth.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"

namespace content {

int RegisterSoundClips() {
    const SoundBank bank = MakeSoundBank();
    int count = 0;
    for (const auto& [name, pcm] : bank.sounds) {
        auto clip = engine::AudioClip::FromWav(name, ToWav(pcm));
        clip->Prepare();
        engine::AudioClips::Register(name, std::move(clip));
        ++count;
    }
    return count;
}

}  // namespace content
