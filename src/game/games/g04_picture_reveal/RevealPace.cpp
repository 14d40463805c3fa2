/*
 * Turns a difficulty into tile waits and adds them up into a timetable.
 */
#include "game/games/g04_picture_reveal/RevealPace.h"

namespace game {

RevealPace RevealPace::ForDifficulty(int difficulty) {
    if (difficulty == 1) return {0.3f, 0.1f, 0.05f};
    if (difficulty == 2) return {1, 0.5f, 0.2f};
    return {2, 1, 1};
}

float RevealPace::StepFor(int i, float previous, bool stopped) const {
    if (stopped) return 0;
    if (i >= 21) return lateTileWait;
    if (i >= 11) return middleTileWait;
    return previous;
}

// At difficulty 2, tile 10 falls at 11 s, tile 20 at 16 s and tile 35 at 19 s.
std::vector<float> RevealPace::FallTimes(int tiles) const {
    std::vector<float> times;
    float t = earlyTileWait, clock = 0;
    for (int i = 0; i < tiles; ++i) {
        t = StepFor(i, t, false);
        clock += t;
        times.push_back(clock);
    }
    return times;
}

}  // namespace game
