#pragma once
// How much time a frame may spend shaping text and making pictures' new looks. A screen
// that opens with dozens of new labels would otherwise shape them all in one long frame;
// past the budget the rest wait for the next frames (they appear a frame or two later).
// A frame that must be complete (a screenshot is taken from it) has no budget.
#include <cstdint>

#include "engine/core/Redraw.h"

namespace engine {

class ShapingBudget {
public:
    static constexpr double kMillisecondsPerFrame = 3.0;

    static void BeginFrame();
    // A fresh budget of that many milliseconds for preparing hidden layers at the end of a
    // frame; what a complete frame was asked for stays asked.
    static void BeginPreparation(double milliseconds) {
        spentMs_ = 0;
        budgetMs_ = milliseconds;
        refused_ = false;
    }
    // Whether one more label may be shaped in this frame.
    static bool Allows();
    static void Spend(double milliseconds) { spentMs_ += milliseconds; }
    // Spends the time since `started` (an SDL performance counter reading).
    static void SpendSince(uint64_t started);
    // The next frame shapes everything (screenshots ask for this). It is a frame someone
    // looks at, so an off-screen run draws it too.
    static void RequireCompleteFrame() {
        completeNext_ = true;
        Redraw::RequestLook();
    }
    // While set, no budget applies (preparing a hidden layer off-screen).
    static void SetUnlimited(bool unlimited) { unlimited_ = unlimited; }
    // Whether this frame draws every label and picture with its final look (a screenshot,
    // a hidden layer prepared off-screen): nothing may wait for a later frame.
    static bool MustBeComplete() { return complete_ || unlimited_; }
    // Whether a label was refused since the last BeginFrame.
    static bool Refused() { return refused_; }

private:
    static inline double spentMs_ = 0;
    static inline double budgetMs_ = kMillisecondsPerFrame;
    static inline bool complete_ = false;
    static inline bool completeNext_ = false;
    static inline bool unlimited_ = false;
    static inline bool refused_ = false;
};

}  // namespace engine
