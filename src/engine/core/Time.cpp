/*
 * Turns a measured frame length into the scaled and unscaled steps and adds them to the running
 * clocks.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double unscaledSeconds, double sleptSeconds) {
    const double slept = std::clamp(sleptSeconds, 0.0, std::max(0.0, unscaledSeconds));
    // A 5 s frame with 1 s slept gives 0.25 + 1 = 1.25 s.
    const double step = std::clamp(unscaledSeconds - slept, 0.0, 0.25) + slept;
    unscaledDeltaTime = static_cast<float>(step);
    deltaTime = static_cast<float>(step * std::max(0.0f, timeScale));
    time += deltaTime;
    unscaledTime += step;
    ++frameCount;
}

void Time::Reset() {
    timeScale = 1.0f;
    deltaTime = unscaledDeltaTime = 0.0f;
    time = unscaledTime = 0.0;
    frameCount = 0;
}

}  // namespace engine
