#pragma once
// A block of 16-bit signed PCM, interleaved when there is more than one channel.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace content {

struct Pcm {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double DurationSeconds() const {
        return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0;
    }
};

}  // namespace content
