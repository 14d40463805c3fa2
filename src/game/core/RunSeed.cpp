#include "game/core/RunSeed.h"

#include "engine/core/Random.h"

namespace game {
namespace {

// SplitMix64: one step spreads a seed over all bits, so neighbouring seeds give unrelated
// runs. Kept to 32 bits so that the seed a results screen shows is short enough to type.
uint64_t NextInChain(uint64_t seed) {
    uint64_t z = seed + 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return (z ^ (z >> 31)) & 0xffffffffULL;
}

}  // namespace

void RunSeed::SetProcessSeed(uint64_t seed, bool chosen) {
    next_ = chosen ? seed : NextInChain(seed);
    requested_ = false;
    requestedDaily_.clear();
}

void RunSeed::Request(uint64_t seed, const std::string& dailyDate) {
    requested_ = true;
    requestedSeed_ = seed;
    requestedDaily_ = dailyDate;
}

uint64_t RunSeed::BeginRun() {
    if (requested_) {
        current_ = requestedSeed_;
        dailyDate_ = requestedDaily_;
        requested_ = false;
        requestedDaily_.clear();
    } else {
        current_ = next_;
        next_ = NextInChain(next_);
        dailyDate_.clear();
    }
    engine::Random::Seed(current_);
    return current_;
}

}  // namespace game
