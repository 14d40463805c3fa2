/*
 * Implements the PCG32 generator and draws integers and floats from its 32-bit output.
 */
#include "engine/core/Random.h"

namespace engine {

Pcg32::Pcg32(uint64_t seed, uint64_t stream) { Seed(seed, stream); }

void Pcg32::Seed(uint64_t seed, uint64_t stream) {
    state_ = 0;
    // The increment must be odd for the state to run through its full period.
    inc_ = (stream << 1u) | 1u;
    Next();
    state_ += seed;
    Next();
}

uint32_t Pcg32::Next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift in range when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

uint32_t Pcg32::Below(uint32_t bound) {
    if (bound <= 1) return 0;
    // This is 2^32 mod bound. For bound 6 it is 4: draws 0..3 are rejected, and the remaining
    // count divides evenly by 6.
    uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        uint32_t r = Next();
        if (r >= threshold) return r % bound;
    }
}

int Pcg32::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + Below(span));
}

float Pcg32::Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

float Pcg32::Range(float minInclusive, float maxInclusive) {
    // Dividing by 2^24 - 1 lets the largest 24-bit draw reach t = 1, unlike Value.
    float t = static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f);
    return minInclusive + (maxInclusive - minInclusive) * t;
}

Pcg32& Random::Global() {
    static Pcg32 generator;
    return generator;
}

void Random::Seed(uint64_t seed) { Global().Seed(seed); }

}  // namespace engine
