/*
 * Works out how long the cover tiles wait: StepFor decides for a single tile, and FallTimes adds
 * those waits up for an undisturbed uncovering.
 */
#include "game/games/g04_guess/RevealPace.h"

namespace game {

RevealPace RevealPace::ForDifficulty(int dificultad) {
    if (dificultad == 1) return {0.3f, 0.1f, 0.05f};
    if (dificultad == 2) return {1, 0.5f, 0.2f};
    return {2, 1, 1};
}

float RevealPace::StepFor(int i, float previous, bool stopped) const {
    if (stopped) return 0;
    if (i >= 21) return timeToNext3;
    if (i >= 11) return timeToNext2;
    return previous;
}

std::vector<float> RevealPace::FallTimes(int tiles) const {
    std::vector<float> times;
    float t = timeToNext1, clock = 0;
    for (int i = 0; i < tiles; ++i) {
        // At difficulty 1, tile 10 falls at 11 x 0.3 = 3.3 s and tile 11 at 3.4 s.
        t = StepFor(i, t, false);
        clock += t;
        times.push_back(clock);
    }
    return times;
}

}  // namespace game
