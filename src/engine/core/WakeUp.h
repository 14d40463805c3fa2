#pragma once
// When the main loop must next run a frame although nothing asked for a redraw: a
// countdown bar's next pixel, a timer's end, the sound device to be put to sleep. An idle
// loop sleeps until the earliest time asked for (or until input, a worker's reply or a
// timed sequence comes), so nothing that only waits costs a wake-up.
//
// Times are on the unscaled clock (Time::unscaledTime). Only the earliest is kept, and it
// is forgotten once a frame reaches it: whoever needs later wake-ups asks again in the
// frames it runs in (an Update that counts down asks in every frame). Main thread only.
#include <limits>

namespace engine {

class WakeUp {
public:
    static void At(double unscaledTime);
    // Seconds from the start of the current frame.
    static void In(double seconds);
    // A frame that draws (Redraw::Request), for a picture held back until then.
    static void RedrawAt(double unscaledTime);
    // Seconds from `now` to the earliest time asked for; infinity when none is.
    static double SecondsFrom(double now);
    // The frame starting at `now` forgets the times it reaches (the frame loop calls it).
    static void Reached(double now);
    static void Clear() { next_ = redrawAt_ = kNever; }

private:
    static constexpr double kNever = std::numeric_limits<double>::infinity();
    static inline double next_ = kNever;
    static inline double redrawAt_ = kNever;
};

}  // namespace engine
