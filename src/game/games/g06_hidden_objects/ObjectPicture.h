#pragma once
// The picture of a hidden-object kind as the field shows it: turned to its own angle and
// scaled by the pose of its animation player. A field holds a couple of hundred of them
// and the software renderer turns a picture slowly, so each one keeps a texture made at
// its shown size and angle and only draws it again: an animation scales that texture,
// and a falling, spinning object is made anew only when its angle has moved a degree.
#include <SDL.h>

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Sprite;
}

namespace game {

class AnimationPlayer;
struct AnimationPose;

class ObjectPicture : public engine::Graphic {
public:
    ~ObjectPicture() override;
    std::shared_ptr<engine::Sprite> sprite;
    // The look of depth in the scene: a picture further back is drawn smaller than its
    // rectangle (its tap area stays the rectangle's) and faded towards the sky's haze.
    float depthScale = 1;
    float haze = 0;
    uint32_t hazeColour = 0xFFFFFFFF;  // 0xAARRGGBB

    void Draw(engine::DrawContext& ctx, const engine::Rect& worldRect) override;
    uint64_t LookHash() const override;
    float Overhang(const engine::Rect& worldRect) const override;
    // Whether the picture, as drawn (turned, posed), covers the canvas point with its
    // drawing rather than its transparent margin.
    bool Covers(engine::Vec2 canvasPoint) const;
    // How many textures this picture has made (a benchmark and test probe).
    int bakeCount() const { return bakes_; }
    static int TotalBakes();

    // A new ARGB8888 surface of the source turned clockwise by degrees with bilinear
    // filtering, big enough to hold it (the caller owns it).
    static SDL_Surface* Rotate(SDL_Surface* source, float degrees);

protected:
    void OnDestroy() override;

private:
    void Release();
    AnimationPose Pose() const;
    // The whole degree the picture is drawn turned by (its texture is made per degree).
    int DrawnAngle() const;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    int bakedW_ = 0, bakedH_ = 0, bakedAngle_ = 0;
    float bakedHaze_ = 0;
    int texW_ = 0, texH_ = 0;
    float offsetX_ = 0, offsetY_ = 0;  // of the kept part's centre from the picture's, pixels
    const engine::Sprite* bakedSprite_ = nullptr;
    mutable AnimationPlayer* player_ = nullptr;
    mutable bool playerLooked_ = false;
    int bakes_ = 0;
};

}  // namespace game
