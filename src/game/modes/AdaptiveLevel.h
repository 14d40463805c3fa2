#pragma once
// The difficulty of adaptive practice, round by round: it starts where the menu's
// difficulty is; two rounds solved in a row step it up, one missed steps it down, and it
// stays within the three difficulties every game has.
#include <vector>

namespace game {

class AdaptiveLevel {
public:
    static constexpr int kLowest = 1, kHighest = 3;

    explicit AdaptiveLevel(int start);
    // The difficulty of the round to play now.
    int Level() const { return level_; }
    // The round played at Level() was solved or not; returns the next round's difficulty.
    int Record(bool solved);
    // The difficulty of every round recorded, in order.
    const std::vector<int>& Played() const { return played_; }

private:
    int level_;
    int solvedInARow_ = 0;
    std::vector<int> played_;
};

}  // namespace game
