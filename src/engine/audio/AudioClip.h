#pragma once
// A sound held as WAV bytes in memory. The mixer's copy (a Mix_Chunk in the device's
// format) is made on first use once the mixer is open, so a clip may be built before
// AudioSystem::Init, survive a failed Init (it then stays silent), and play again after
// the mixer is shut down and reopened. Main thread only, like the rest of the audio code.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip {
public:
    // Never null: bytes that are not a PCM WAV give a clip that logs why once and plays
    // nothing.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::vector<uint8_t> wav);
    // A clip whose bytes are still being made (on a worker): it plays nothing until
    // SetWav gives them, so whoever holds it already hears it from then on.
    static std::shared_ptr<AudioClip> Pending(std::string name);

    AudioClip(std::string name, std::vector<uint8_t> wav, bool pending = false);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    // Seconds, from the WAV header (known without a sound device); 0 when malformed.
    float Length() const { return length_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // The header was readable; says nothing about whether a device exists.
    bool IsValid() const { return valid_; }
    // Made by Pending and not given its bytes yet.
    bool IsPending() const { return pending_; }
    // Replaces the bytes (a pending clip's arrive); the mixer's copy is made again.
    void SetWav(std::vector<uint8_t> wav);
    const std::vector<uint8_t>& Wav() const { return wav_; }

    // The mixer's chunk, converted on first call while the mixer is open; null while it
    // is closed or when the mixer rejects the bytes.
    Mix_Chunk* Chunk() const;
    // Converts now, so that the first play does not pay for it. False while silent.
    bool Prepare() const { return Chunk() != nullptr; }

private:
    friend class AudioSystem;
    // Frees the mixer's copies of every live clip; AudioSystem calls this before it
    // closes the mixer, so no chunk outlives the device format it was converted to.
    static void ReleaseAllChunks();
    void ReleaseChunk() const;
    void ParseHeader();

    std::string name_;
    std::vector<uint8_t> wav_;
    float length_ = 0.0f;
    int sampleRate_ = 0;
    int channels_ = 0;
    bool valid_ = false;
    bool pending_ = false;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable bool loadFailed_ = false;
};

}  // namespace engine
