#pragma once
// Game time. A frame's time is sampled once, at its start; gameplay reads only these.
// deltaTime is scaled by the global timeScale (0 while a help layer is open), so every
// countdown and every scaled wait stands still with it.
namespace engine {

class Time {
public:
    static inline float timeScale = 1.0f;
    static inline float deltaTime = 0.0f;          // scaled seconds of this frame
    static inline float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    static inline double time = 0.0;               // scaled seconds since start
    static inline double unscaledTime = 0.0;       // unscaled seconds since start
    static inline long frameCount = 0;

    // Starts a frame that lasted `unscaledSeconds`, of which the loop slept `sleptSeconds`
    // on purpose (an idle screen waiting for its next wake-up). The rest is clamped when
    // negative or absurd (a debugger pause must not fire every timer at once); the sleep
    // is not, or a countdown would fall behind while it sleeps between its steps.
    static void BeginFrame(double unscaledSeconds, double sleptSeconds = 0);
    static void Reset();
};

}  // namespace engine
