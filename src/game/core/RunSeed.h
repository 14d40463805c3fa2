#pragma once
// The seed of a scored run. Every IQ test and survival run seeds the engine's generator
// with a seed of its own as it starts, so that seed alone replays the run: the same games
// in the same order with the same puzzles. The first run of a process plays the --seed
// flag's value as it is (so "--seed N --mode iq" replays the run that showed N); later
// runs take the next seed of a chain drawn from it. A replay or the daily test asks for
// its seed beforehand.
#include <cstdint>
#include <string>

namespace game {

class RunSeed {
public:
    // From the command line (chosen = the player gave it) or the clock.
    static void SetProcessSeed(uint64_t seed, bool chosen);
    // The next run that starts plays this seed; dailyDate ("2026-12-24") marks it as that
    // day's daily test.
    static void Request(uint64_t seed, const std::string& dailyDate = "");
    // A mode starting a run: picks its seed, seeds engine::Random with it, returns it.
    static uint64_t BeginRun();
    // The seed of the run begun last, and the date of its daily test ("" when not daily).
    static uint64_t Current() { return current_; }
    static const std::string& DailyDate() { return dailyDate_; }

private:
    static inline uint64_t next_ = 1;
    static inline uint64_t current_ = 0;
    static inline bool requested_ = false;
    static inline uint64_t requestedSeed_ = 0;
    static inline std::string requestedDaily_;
    static inline std::string dailyDate_;
};

}  // namespace game
