#pragma once
// Whether the next frame must be drawn. Anything that changes what the screen shows asks
// for a redraw; a menu that sits idle then costs no rendering at all.
namespace engine {

class Redraw {
public:
    static void Request() { requested_ = true; }
    static bool Requested() { return requested_; }
    static void Clear() { requested_ = false; }

    // Someone will look at the next frame (a screenshot): an off-screen run that draws
    // nothing otherwise draws that one.
    static void RequestLook() {
        requested_ = true;
        look_ = true;
    }
    static bool LookRequested() { return look_; }
    static void ClearLook() { look_ = false; }

private:
    static inline bool requested_ = true;
    static inline bool look_ = false;
};

}  // namespace engine
