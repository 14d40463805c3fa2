#pragma once
// The space a screen is laid out in. A landscape window keeps the canvas's reference
// (1280 x 720; the extra width or height of the window belongs to the screen). A portrait
// window gets a reference of its own, 450 x 800 (a phone's width at sizes an eye and a
// thumb can use), scaled up to fill the window, so that a screen stacks its columns there
// instead of shrinking its landscape layout. Either way the frame covers the safe area:
// what a notch or the rounded corners of a phone cut off stays outside it.
//
// The component sits on the object that holds a screen's parts, wherever that object is
// in the tree: it places the object over the safe area and calls onArrange whenever the
// frame's shape or size changes (the window turned or was resized), so that the screen
// arranges its parts for it. (A backdrop or scrim inside a frame that must still reach the
// window's edges wears FillsWindow.)
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class ScreenFrame : public Component {
public:
    static constexpr Vec2 kLandscapeReference{1280, 720};
    static constexpr Vec2 kPortraitReference{450, 800};
    // Whether a canvas of this size lays screens out in portrait: taller than wide.
    static bool PortraitCanvas(Vec2 canvasSize) { return canvasSize.y > canvasSize.x; }
    // Where a frame stands over a canvas of that size with that safe area: its shape, its
    // scale (canvas units per frame unit), its size in frame units, and its top-left corner
    // in canvas units. What lies in a frame can be found on the canvas without one.
    struct Placement {
        bool portrait = false;
        float scale = 1;
        Vec2 size = kLandscapeReference;
        Vec2 origin{0, 0};
        Rect ToCanvas(const Rect& r) const { return {origin.x + r.x * scale, origin.y + r.y * scale, r.width * scale, r.height * scale}; }
    };
    static Placement For(Vec2 canvasSize, const Rect& safe);

    // Called with the frame placed, the first time and whenever its shape or size changes.
    std::function<void(const ScreenFrame&)> onArrange;

    bool portrait() const { return portrait_; }
    // The frame's own size in its units: at least the reference of its shape.
    Vec2 size() const { return size_; }
    // Canvas units per frame unit.
    float scale() const { return scale_; }

    // Places the frame and calls onArrange, whatever changed.
    void Arrange();
    // Places the frame for the canvas and safe area now; calls onArrange when its shape or
    // size differs from the last arrangement.
    void Apply();

    // The frame an object is laid out in (nullptr outside any).
    static ScreenFrame* Of(const GameObject* object);

protected:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Place();
    bool portrait_ = false;
    Vec2 size_ = kLandscapeReference;
    float scale_ = 1;
    bool arranged_ = false;
    bool arrangedPortrait_ = false;
    Vec2 arrangedSize_{0, 0};
};

}  // namespace engine
