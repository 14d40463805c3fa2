#pragma once
// One frame of the game, in the engine's order:
//   main-thread replies -> (input, delivered by the caller before Step) -> Update
//   -> sequences -> render -> end-of-frame sequences -> present -> hidden layers
//   prepared -> deferred destroys -> scene load.
namespace engine {

class Renderer;

class FrameLoop {
public:
    // Advances the game by dt unscaled seconds. Draws when a renderer is given and the
    // screen changed (or forceRender). With onlyWhenLooked (an off-screen run) it draws
    // the first frame and then only frames someone looks at (Redraw::RequestLook).
    // sleptSeconds: how much of dt the loop slept on purpose, waiting for its next
    // wake-up (see Time::BeginFrame). Returns whether it drew.
    static bool Step(double dt, Renderer* renderer, bool forceRender = false, bool onlyWhenLooked = false,
                     double sleptSeconds = 0);
    // Whether the frame loop has work of its own for the next frame (hidden layers still
    // to prepare): an idle loop must not sleep yet.
    static bool HasWorkPending();
};

}  // namespace engine
