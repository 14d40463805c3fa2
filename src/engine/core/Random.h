#pragma once
// Our own generator (PCG32) and uniform draws: the standard library's distributions differ
// between platforms, and a seed must replay the same run everywhere.
#include <cstdint>

namespace engine {

class Pcg32 {
public:
    explicit Pcg32(uint64_t seed = 0x853c49e6748fea9bULL, uint64_t stream = 0xda3e39cb94b95bdbULL);
    void Seed(uint64_t seed, uint64_t stream = 0xda3e39cb94b95bdbULL);
    uint32_t Next();
    // Uniform in [0, bound) without modulo bias.
    uint32_t Below(uint32_t bound);
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1).
    float Value();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

// The engine-wide generator of the main thread. Worker threads make their own Pcg32.
class Random {
public:
    static void Seed(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive) { return Global().Range(minInclusive, maxExclusive); }
    static float Range(float minInclusive, float maxInclusive) { return Global().Range(minInclusive, maxInclusive); }
    static float Value() { return Global().Value(); }
    static Pcg32& Global();
};

}  // namespace engine
