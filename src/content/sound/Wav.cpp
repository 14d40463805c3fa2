/*
 * Turns PCM samples into a complete WAV image in memory. The buffer is sized once for the header
 * plus the samples, and the Put helpers write at a cursor and return the position just past what
 * they wrote, so the order of the calls is the byte layout.
 */
#include "content/sound/Wav.h"

#include <cstring>

namespace content {
namespace {

uint8_t* PutTag(uint8_t* at, const char* tag) {
    std::memcpy(at, tag, 4);
    return at + 4;
}

uint8_t* PutU16(uint8_t* at, uint32_t v) {
    at[0] = static_cast<uint8_t>(v & 0xFF);
    at[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    return at + 2;
}

uint8_t* PutU32(uint8_t* at, uint32_t v) {
    return PutU16(PutU16(at, v & 0xFFFF), v >> 16);
}

}  // namespace

std::vector<uint8_t> ToWav(const Pcm& pcm) {
    // A count or rate that is not positive falls back to mono or 44100, which also keeps the
    // division by channels below away from zero.
    const uint32_t channels = pcm.channels > 0 ? static_cast<uint32_t>(pcm.channels) : 1;
    const uint32_t rate = pcm.sampleRate > 0 ? static_cast<uint32_t>(pcm.sampleRate) : 44100;
    const uint32_t blockAlign = channels * 2;
    // Whole frames only: a torn last frame would shift the channels of a stereo reader.
    const uint32_t frames = static_cast<uint32_t>(pcm.samples.size() / channels);
    const uint32_t dataBytes = frames * blockAlign;

    std::vector<uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
    uint8_t* at = out.data();
    at = PutTag(at, "RIFF");
    // The RIFF size leaves out the 8 bytes up to its own end: three mono samples give 6 data
    // bytes, 42 here and a buffer of 50.
    at = PutU32(at, 36 + dataBytes);
    at = PutTag(at, "WAVE");
    at = PutTag(at, "fmt ");
    at = PutU32(at, 16);
    at = PutU16(at, 1);
    at = PutU16(at, channels);
    at = PutU32(at, rate);
    at = PutU32(at, rate * blockAlign);
    at = PutU16(at, blockAlign);
    at = PutU16(at, 16);
    at = PutTag(at, "data");
    at = PutU32(at, dataBytes);
    for (uint32_t i = 0; i < frames * channels; ++i) {
        at = PutU16(at, static_cast<uint16_t>(pcm.samples[i]));
    }
    return out;
}

}  // namespace content
