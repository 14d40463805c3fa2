/*
 * Plays clips through the shared mixer while the component is active and enabled. A loop's channel
 * number is kept so that Stop can end it; a loop whose clip is still pending is retried from
 * Update.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    AudioSystem::PlayOneShot(*oneShot, volume * volumeScale);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    // Ending the old loop first keeps its channel number from being overwritten while it still
    // sounds.
    Stop();
    if (clip->IsPending()) {
        waitingForClip_ = loop;
        return;
    }
    // A one-shot's channel is not kept, so Stop and isPlaying concern loops alone.
    if (loop) channel_ = AudioSystem::PlayLoop(*clip, volume);
    else AudioSystem::PlayOneShot(*clip, volume);
}

void AudioSource::Stop() {
    if (channel_ >= 0) AudioSystem::Stop(channel_);
    channel_ = -1;
    waitingForClip_ = false;
}

void AudioSource::Update() {
    if (waitingForClip_ && clip && !clip->IsPending()) Play();
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioListener::SetVolume(float volume) { AudioSystem::SetListenerVolume(volume); }
float AudioListener::Volume() { return AudioSystem::ListenerVolume(); }

}  // namespace engine
