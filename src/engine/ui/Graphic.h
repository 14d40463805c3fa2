#pragma once
// Base of everything drawn on the canvas. Graphics draw in hierarchy order; a graphic with
// raycastTarget takes pointer events for its object.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;

struct DrawContext {
    Renderer& renderer;
    float alpha;  // product of the enclosing canvas groups
    bool mirrored = false;  // laid out right to left: left-aligned text and pointing icons turn round
    float scale = 1;        // of the transform chain: radii and line widths given in units grow with it
    float textScale = 1;    // of the layouts in the chain alone (Transform::layoutScale): text is set at it
};

class Graphic : public Component {
public:
    Graphic() : Component(CanvasRole::Graphic) {}
    const Color& color() const { return color_; }
    void SetColor(const Color& c);
    // A multiplier applied by widgets (a disabled button dims its graphic).
    void SetTint(const Color& c);
    const Color& tint() const { return tint_; }
    bool raycastTarget = true;

    virtual void Draw(DrawContext& ctx, const Rect& worldRect) = 0;
    // Before a frame that must be complete draws: start what its Draw will need (a label's
    // picture, made on the text worker meanwhile). Nothing by default.
    virtual void PrepareDraw(DrawContext& /*ctx*/, const Rect& /*worldRect*/) {}

    // A summary of everything that decides how this graphic looks apart from its
    // rectangle and opacity: equal summaries in two frames mean the same pixels, so the
    // canvas need not draw it again. kLookUnknown (the default) makes every frame redraw
    // the whole canvas, which is always right.
    static constexpr uint64_t kLookUnknown = 0;
    // The look of a graphic that draws nothing (a surface that only takes presses).
    static constexpr uint64_t kLookOfNothing = 1;
    virtual uint64_t LookHash() const { return kLookUnknown; }
    // How far past its rectangle the graphic may draw, in canvas units (a picture scaled
    // up by an animation), so that a partial redraw clears all of it. A turned object's
    // corners are allowed for already.
    virtual float Overhang(const Rect& /*worldRect*/) const { return 0; }
    // A graphic of which one part moves while the rest stays (a countdown bar's edge):
    // true, with the look of the rest, and the rectangle that the moving part's change
    // lies between from one frame to the next (the edge, in canvas units). A frame that
    // changes nothing else then draws only between the old edge and the new one.
    virtual bool MovingPart(const Rect& /*worldRect*/, bool /*mirrored*/, uint64_t& /*restLook*/, Rect& /*part*/) const {
        return false;
    }

protected:
    // The colour and tint, the part every graphic's look starts from.
    uint64_t ColourHash() const;
    // The colour to draw in; the enclosing groups' opacity (ctx.alpha) comes on top of it.
    Color Effective(const DrawContext&) const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    }

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
};

}  // namespace engine
