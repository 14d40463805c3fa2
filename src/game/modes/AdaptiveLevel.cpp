#include "game/modes/AdaptiveLevel.h"

#include <algorithm>

namespace game {

AdaptiveLevel::AdaptiveLevel(int start) : level_(std::clamp(start, kLowest, kHighest)) {}

int AdaptiveLevel::Record(bool solved) {
    played_.push_back(level_);
    if (!solved) {
        solvedInARow_ = 0;
        level_ = std::max(kLowest, level_ - 1);
    } else if (++solvedInARow_ == 2) {
        // At the top the pair still counts as done: the next step up needs two more.
        solvedInARow_ = 0;
        level_ = std::min(kHighest, level_ + 1);
    }
    return level_;
}

}  // namespace game
