#pragma once
// One picture object of the hidden-object search: a decoy in the field, a hidden copy to
// be found, or an icon in the top bar. It pops in after a delay, plays its animations on
// its own animation player when it has one, and turns a tap on a hidden copy into a find
// for the controller (the object tagged "GameController").
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"

namespace game {

class HiddenObject : public engine::Component, public engine::MessageReceiver {
public:
    float iconRotation = 0;  // degrees, counter-clockwise as the field's angles
    bool isHidden = false;
    bool isFound = false;
    float depth = 0;  // distance from the camera: nearer objects draw over farther ones
    std::string animationIntro = "Intro", animationHint = "Hint", animationFind = "Find", animationIcon = "Icon";

    bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

    // A tap on the object (through its tap area). Decoys and icons never react, and a copy
    // reacts to its first tap only.
    void OnTap();

    void ObjectIntro() { PlayClip(animationIntro); }
    void ObjectHint() { PlayClip(animationHint); }
    void ObjectFind() { PlayClip(animationFind); }
    void ObjectIcon() { PlayClip(animationIcon); }

private:
    engine::Sequence DelayAnimation(float seconds);
    engine::Sequence Clicked();
    void PlayClip(const std::string& clip);
};

}  // namespace game
