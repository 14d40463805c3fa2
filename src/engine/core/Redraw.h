#pragma once
// Whether the next frame must be drawn. Anything that changes what the screen shows asks
// for a redraw; a menu that sits idle then costs no rendering at all.
namespace engine {

class Redraw {
public:
    static void Request() { requested_ = true; }
    static bool Requested() { return requested_; }
    static void Clear() { requested_ = false; }

private:
    static inline bool requested_ = true;
};

}  // namespace engine
