/*
 * A click starts Tapped, which runs the press effect alongside, plays the sound, waits for the
 * subclass's Delay and then calls its Action. The effect does not hold the action back.
 */
#include "game/games/g06_hidden_objects/HOGTapButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"

namespace game {

engine::Sequence HOGTapButton::Tapped() {
    if (clickEffect) StartCoroutine(PressEffect());
    if (soundSource) {
        if (auto* source = soundSource->GetComponent<engine::AudioSource>(); source && clickSound) source->PlayOneShot(clickSound);
    }
    co_await engine::Wait(Delay());
    Action();
}

engine::Sequence HOGTapButton::PressEffect() {
    engine::Transform* t = transform();
    // The rest scale was taken in Start, so a second tap during the swell does not grow the button
    // further.
    const engine::Vec2 rest = restScale_;
    t->SetLocalScale(engine::Vec2{rest.x * 1.1f, rest.y * 1.1f});
    // From a rest of 1 the scale drops from 1.1 by one unit per second, settling in about 0.09 s.
    while (t->localScale.x > rest.x * 1.01f) {
        co_await engine::Wait(0);
        const float dt = engine::Time::deltaTime;
        t->SetLocalScale(engine::Vec2{t->localScale.x - dt, t->localScale.y - dt});
    }
    t->SetLocalScale(rest);
}

void HOGButtonFunction::Action() {
    // Without a name or a target, the tap still has its effect and sound.
    if (!functionName.empty() && functionTarget) engine::SendMessage(functionTarget, functionName);
}

void HOGButtonLoadLevel::Action() {
    if (!levelName.empty()) engine::SceneManager::LoadScene(levelName);
}

HOGButtonOpenURL::HOGButtonOpenURL() : urlName(engine::Settings::GetString("store.playStoreGame", "")) {}

void HOGButtonOpenURL::Action() {
    if (!urlName.empty()) engine::Device::OpenURL(urlName);
}

}  // namespace game
