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
    void SetFillAmount(float amount);
    // Slow filling (a countdown bar, under a fifth of the bar a second) is drawn at 30 Hz:
    // nobody can tell, and every other frame has nothing to redraw. Faster fills and jumps
    // are drawn at once.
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

private:
    // The amount drawn in this frame (the same for every draw of the frame).
    float ShownFill() const;

    std::shared_ptr<Sprite> sprite_;
    float fillAmount_ = 1;
    mutable float shownFill_ = 1;
    mutable double shownAt_ = -1;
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
