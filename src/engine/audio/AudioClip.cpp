/*
 * Walks the RIFF chunks of a WAV buffer for its rate, channels and length, and has SDL_mixer
 * convert the bytes the first time they are needed for playing. The bytes stay in the clip, so a
 * chunk that was freed can be made again from them. Clips join a shared list when constructed and
 * leave it when destroyed, which lets one call free the converted chunks of all live clips.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Every clip alive, so that closing the mixer can free their chunks first. Never
// destroyed: clips held in statics are destroyed at exit in no particular order.
std::vector<const AudioClip*>& LiveClips() {
    static auto* clips = new std::vector<const AudioClip*>();
    return *clips;
}

// The bytes are widened to unsigned before the shift: as an int, a top byte of 0x80 or more
// shifted by 24 would run into the sign bit.
uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t ReadU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::vector<uint8_t> wav) {
    return std::make_shared<AudioClip>(std::move(name), std::move(wav));
}

std::shared_ptr<AudioClip> AudioClip::Pending(std::string name) {
    return std::make_shared<AudioClip>(std::move(name), std::vector<uint8_t>{}, true);
}

AudioClip::AudioClip(std::string name, std::vector<uint8_t> wav, bool pending)
    : name_(std::move(name)), wav_(std::move(wav)), pending_(pending) {
    // A pending clip has no bytes yet, and parsing the empty buffer would log it as unusable.
    if (!pending_) ParseHeader();
    LiveClips().push_back(this);
}

void AudioClip::SetWav(std::vector<uint8_t> wav) {
    // Besides freeing the old conversion this clears loadFailed_, so the new bytes get their own
    // attempt. The resets below matter because ParseHeader sets valid_ and length_ on success but
    // does not clear them on failure.
    ReleaseChunk();
    wav_ = std::move(wav);
    pending_ = false;
    valid_ = false;
    length_ = 0;
    ParseHeader();
}

AudioClip::~AudioClip() {
    ReleaseChunk();
    auto& clips = LiveClips();
    clips.erase(std::remove(clips.begin(), clips.end(), this), clips.end());
}

void AudioClip::ParseHeader() {
    const std::size_t size = wav_.size();
    const uint8_t* d = wav_.data();
    std::string why;
    if (size < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) {
        why = "not a RIFF WAVE buffer";
    } else if (size > static_cast<std::size_t>(INT_MAX)) {
        why = "larger than the mixer can read";
    } else {
        uint32_t byteRate = 0;
        bool haveFormat = false;
        bool haveData = false;
        uint64_t dataBytes = 0;
        std::size_t at = 12;
        // Chunks may come in either order and unknown ones are stepped over; the walk ends once
        // both are found or no whole 8-byte chunk header is left.
        while (at + 8 <= size && !(haveFormat && haveData)) {
            const uint8_t* chunk = d + at;
            const uint64_t chunkSize = ReadU32(chunk + 4);
            const uint64_t available = size - at - 8;
            if (std::memcmp(chunk, "fmt ", 4) == 0 && chunkSize >= 16 && available >= 16) {
                // Offsets count from the chunk's id: 8 bytes of id and size, 2 of format tag, then
                // channels at 10, sample rate at 12 and byte rate at 16.
                channels_ = ReadU16(chunk + 10);
                sampleRate_ = static_cast<int>(ReadU32(chunk + 12));
                byteRate = ReadU32(chunk + 16);
                haveFormat = true;
            } else if (std::memcmp(chunk, "data", 4) == 0) {
                // A writer that died mid-file leaves a size larger than what follows.
                dataBytes = std::min(chunkSize, available);
                haveData = true;
            }
            // Chunks are padded to an even size, so one of 5 bytes advances by 8 + 6 = 14. Capping
            // at what is left keeps the position from passing the end of the buffer.
            at += 8 + static_cast<std::size_t>(std::min(chunkSize + (chunkSize & 1), available));
        }
        if (!haveFormat) {
            why = "no format chunk";
        } else if (!haveData) {
            why = "no data chunk";
        } else if (byteRate == 0 || channels_ <= 0 || sampleRate_ <= 0) {
            why = "a format chunk with zero rate or channels";
        } else {
            // Data bytes over bytes per second: 176400 bytes at 88200 per second last 2 seconds.
            length_ = static_cast<float>(static_cast<double>(dataBytes) / byteRate);
            valid_ = true;
        }
    }
    if (!valid_) {
        // The format chunk may have been read before the failure, so its values are wiped.
        channels_ = 0;
        sampleRate_ = 0;
        Log::Warning("Audio clip '" + name_ + "' is unusable (" + why + "); it will play silence");
    }
}

Mix_Chunk* AudioClip::Chunk() const {
    if (chunk_) return chunk_;
    // A closed mixer is not recorded as a failure, so a later call tries again once it is open.
    if (!valid_ || loadFailed_ || !AudioSystem::IsAvailable()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(wav_.data(), static_cast<int>(wav_.size()));
    // The 1 hands the stream to the mixer to close. The stream reads wav_ in place, without a
    // copy.
    chunk_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk_) {
        // Once per opening of the mixer: a clip the game plays every frame must not flood the log.
        loadFailed_ = true;
        Log::Warning("Audio clip '" + name_ + "' could not be loaded by the mixer: " + Mix_GetError());
    }
    return chunk_;
}

void AudioClip::ReleaseChunk() const {
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
    loadFailed_ = false;
}

void AudioClip::ReleaseAllChunks() {
    for (const AudioClip* clip : LiveClips()) clip->ReleaseChunk();
}

}  // namespace engine
