#pragma once
// Base of everything drawn on the canvas. Graphics draw in hierarchy order; a graphic with
// raycastTarget takes pointer events for its object.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Renderer;

struct DrawContext {
    Renderer& renderer;
    float alpha;  // product of the enclosing canvas groups
    bool mirrored = false;  // laid out right to left: left-aligned text and pointing icons turn round
};

class Graphic : public Component {
public:
    const Color& color() const { return color_; }
    void SetColor(const Color& c);
    // A multiplier applied by widgets (a disabled button dims its graphic).
    void SetTint(const Color& c);
    const Color& tint() const { return tint_; }
    bool raycastTarget = true;

    virtual void Draw(DrawContext& ctx, const Rect& worldRect) = 0;

protected:
    // The colour to draw in; the enclosing groups' opacity (ctx.alpha) comes on top of it.
    Color Effective(const DrawContext&) const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    }

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
};

}  // namespace engine
