/*
 * Keeps the earliest wake-up and earliest redraw time as running minimums, which Reached resets to
 * infinity once the frame's time gets there.
 */
#include "engine/core/WakeUp.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Redraw.h"
#include "engine/core/Time.h"

namespace engine {

void WakeUp::At(double unscaledTime) {
    if (std::isnan(unscaledTime)) return;
    next_ = std::min(next_, unscaledTime);
}

void WakeUp::In(double seconds) { At(Time::unscaledTime + std::max(0.0, seconds)); }

// An overdue time gives 0, never a negative wait: next_ 5 at now 7.
double WakeUp::SecondsFrom(double now) { return next_ == kNever ? kNever : std::max(0.0, next_ - now); }

void WakeUp::RedrawAt(double unscaledTime) {
    if (std::isnan(unscaledTime)) return;
    // Without this, an idle loop could sleep past the redraw time.
    At(unscaledTime);
    redrawAt_ = std::min(redrawAt_, unscaledTime);
}

void WakeUp::Reached(double now) {
    if (next_ <= now) next_ = kNever;
    if (redrawAt_ <= now) {
        redrawAt_ = kNever;
        Redraw::Request();
    }
}

}  // namespace engine
