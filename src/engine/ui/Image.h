#pragma once
// A picture, or a plain shape when it has none: a rectangle, a rounded card with an
// optional soft shadow, or a ring. Filled images draw a part of themselves (countdown
// bars, the parental progress ring).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    // The picture's name, as a resource path ("seq07/1"); empty without a picture.
    const std::string& SpriteName() const;

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top
    float fillAmount() const { return fillAmount_; }
    // A fill is drawn again only when it moves by a whole pixel of the drawn bar (or ring).
    void SetFillAmount(float amount);
    // The same, for a fill that goes on moving at perSecond of the whole in game time (a
    // countdown drains at -1 / its time limit): the loop is asked to wake for the next
    // whole pixel, so that it can sleep until then.
    void SetFillAmount(float amount, float perSecond);
    // Slow filling (a countdown bar, under a fifth of the bar a second) is drawn at 30 Hz at
    // most: nobody can tell, and a large bar would otherwise be drawn at every frame.
    // Faster fills and jumps are drawn at once.
    static constexpr float kSlowFillPerSecond = 0.2f;
    static constexpr double kSlowFillInterval = 1.0 / 30.0;
    bool preserveAspect = false;
    float cornerRadius = 0;   // shapes only
    float shadowAlpha = 0;    // a soft shadow under the shape (cards: 0.18)
    float ringThickness = 0;  // > 0: the shape is a ring of that thickness
    // Pictures that point a direction (back, next), by name: a right-to-left layout turns
    // them round. Whoever provides the pictures names them.
    static inline std::vector<std::string> pointingPictures;

    void Draw(DrawContext& ctx, const Rect& worldRect) override;
    uint64_t LookHash() const override;
    // A bar's edge (a horizontal or vertical fill).
    bool MovingPart(const Rect& worldRect, bool mirrored, uint64_t& restLook, Rect& part) const override;

private:
    // Everything in the look but the amount filled.
    uint64_t RestLook() const;
    // The amount drawn in this frame (the same for every draw of the frame).
    float ShownFill() const;
    // The whole pixels an amount fills (-1 before the first draw tells the size).
    long FilledPixels(float amount) const;

    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1;
    mutable float shownFill_ = 1;
    mutable double shownAt_ = -1;
    // The pixels along which the fill moves, from the last draw: the bar's length, a
    // wipe's side, a ring's rim.
    mutable int fillPixels_ = 0;
};

// A raw picture or a plain coloured face. The cards use it as their coloured frame.
class RawImage : public Graphic {
public:
    std::shared_ptr<Sprite> texture;
    float cornerRadius = 0;
    float shadowAlpha = 0;
    float outlineThickness = 0;  // > 0: only the border is drawn
    void Draw(DrawContext& ctx, const Rect& worldRect) override;
    uint64_t LookHash() const override;
};

}  // namespace engine
