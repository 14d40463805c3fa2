#pragma once
// The picture-reveal game's uncovering pace, apart from the screen: how long each cover
// tile waits before it falls. Tiles 0 to 10 wait earlyTileWait each, 11 to 20 middleTileWait,
// from 21 on lateTileWait; once the game has stopped (answered or out of time) every tile
// falls at the next frame.
#include <vector>

namespace game {

struct RevealPace {
    float earlyTileWait = 1, middleTileWait = 0.5f, lateTileWait = 0.2f;

    // 1: 0.3 / 0.1 / 0.05 s (the easiest uncovers fastest); 2: 1 / 0.5 / 0.2; else 2 / 1 / 1.
    static RevealPace ForDifficulty(int difficulty);

    // The wait before tile i falls, given the previous wait (the first tile's previous wait
    // is earlyTileWait) and whether the game has stopped.
    float StepFor(int i, float previous, bool stopped) const;

    // When each of the first tiles falls, in seconds after the picture shows, while play
    // goes on.
    std::vector<float> FallTimes(int tiles) const;
};

}  // namespace game
