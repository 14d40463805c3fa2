#pragma once
// The scene's tap buttons: a press effect (a quick swell that settles), a click sound,
// then after the button's delay its action. HOGButtonFunction sends a message by name,
// HOGButtonLoadLevel loads a scene, HOGButtonOpenURL opens a link.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class AudioClip;
}

namespace game {

class HOGTapButton : public engine::Component, public engine::IPointerClickHandler {
public:
    bool clickEffect = true;
    engine::GameObject* soundSource = nullptr;
    std::shared_ptr<engine::AudioClip> clickSound;

    void OnPointerClick(const engine::PointerEvent&) override { StartCoroutine(Tapped()); }

protected:
    virtual float Delay() const = 0;
    virtual void Action() = 0;
    void Start() override { restScale_ = transform()->localScale; }

private:
    engine::Sequence Tapped();
    engine::Sequence PressEffect();
    engine::Vec2 restScale_{1, 1};
};

class HOGButtonFunction : public HOGTapButton {
public:
    float functionDelay = 0;
    std::string functionName;
    engine::GameObject* functionTarget = nullptr;

protected:
    float Delay() const override { return functionDelay; }
    void Action() override;
};

class HOGButtonLoadLevel : public HOGTapButton {
public:
    float delay = 0.5f;
    std::string levelName;

protected:
    float Delay() const override { return delay; }
    void Action() override;
};

class HOGButtonOpenURL : public HOGTapButton {
public:
    HOGButtonOpenURL();
    float delay = 0.5f;
    std::string urlName;  // by default the game's store page, from the build's settings

protected:
    float Delay() const override { return delay; }
    void Action() override;
};

}  // namespace game
