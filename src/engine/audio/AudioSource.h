#pragma once
// A sound source on an object: one-shot clips, and a looping clip (music) that plays
// while the source is enabled. Disabling the source stops its loop, as the modes do with
// their music when the sound state says "music off".
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;  // the looping clip
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    void Play();
    void Stop();
    bool isPlaying() const { return channel_ >= 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int channel_ = -1;
    // Play() met a looping clip still being made: it starts once the clip has its bytes.
    // A one-shot asked for before then is skipped (a late touch sound would mislead).
    bool waitingForClip_ = false;
};

// The global volume of everything heard (0 silences the game).
class AudioListener {
public:
    static void SetVolume(float volume);
    static float Volume();
};

}  // namespace engine
