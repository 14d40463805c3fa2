#pragma once
// The animation player of a picture object: named clips, each a duration and a pose for
// every moment (a scale factor and an opacity around the object's rest look). The pose is
// applied when the picture is drawn, so the object's own transform, its tap area and its
// physics body never see it; a clip ends on the rest pose. Game time drives it.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

struct AnimationPose {
    float scale = 1;
    float alpha = 1;
};

struct AnimationClip {
    float length = 0.3f;  // seconds of scaled game time
    std::function<AnimationPose(float t)> pose;  // t from 0 to 1
};

class AnimationPlayer : public engine::Component {
public:
    void AddClip(std::string name, AnimationClip clip);
    // Starts the clip from its beginning; a clip the player lacks is a content fault: one
    // warning, and nothing plays.
    bool Play(std::string_view name);
    float Length(std::string_view name) const;
    const std::string& Current() const { return current_; }
    AnimationPose pose() const { return pose_; }

    // The clips every picture object carries: "Intro" (pop in), "Hint" (two pulses),
    // "Find" (swell and fade) and "Icon" (shrink away).
    void AddStandardClips();

protected:
    void Update() override;

private:
    std::map<std::string, AnimationClip, std::less<>> clips_;
    const AnimationClip* playing_ = nullptr;
    std::string current_;
    float elapsed_ = 0;
    AnimationPose pose_;
};

}  // namespace game
