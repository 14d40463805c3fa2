/*
 * Runs a hidden copy from its appearance to its removal. Messages by name set its state or start
 * its clips, and a tap that counts starts Clicked, which reports the find, plays the find clip and
 * destroys the object.
 */
#include "game/games/g06_hidden_objects/HiddenObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/AnswerFeedback.h"
#include "game/games/g06_hidden_objects/AnimationPlayer.h"

namespace game {

bool HiddenObject::OnMessage(std::string_view name, const engine::MessageArg& arg) {
    if (name == "DelayAnimation") {
        StartCoroutine(DelayAnimation(engine::MessageFloat(arg)));
    } else if (name == "Hidden") {
        isHidden = engine::MessageBool(arg);
    } else if (name == "SetIconRotation") {
        // The field's angles turn counter-clockwise; the transform's turn clockwise.
        transform()->SetRotation(-iconRotation);
    } else if (name == "ObjectIntro") {
        ObjectIntro();
    } else if (name == "ObjectHint") {
        ObjectHint();
    } else if (name == "ObjectIcon") {
        ObjectIcon();
    } else if (name == "ObjectFind") {
        ObjectFind();
    } else {
        // False reports a name this object does not handle.
        return false;
    }
    return true;
}

void HiddenObject::PlayClip(const std::string& clip) {
    if (auto* player = GetComponent<AnimationPlayer>()) player->Play(clip);
}

engine::Sequence HiddenObject::DelayAnimation(float seconds) {
    // The scale is read before it is zeroed, since it is what comes back after the wait. Another
    // DelayAnimation must not arrive during the wait, as it would read zero.
    const engine::Vec2 scale = transform()->localScale;
    transform()->SetLocalScale(engine::Vec2{0, 0});
    co_await engine::Wait(seconds);
    transform()->SetLocalScale(scale);
    ObjectIntro();
}

void HiddenObject::OnTap() {
    // isFound is set before the coroutine starts, so a second press during the find clip is not
    // counted again.
    if (isFound || !isHidden) return;
    isFound = true;
    AnswerFeedback::Show(gameObject(), AnswerFeedback::Kind::Right);
    StartCoroutine(Clicked());
}

engine::Sequence HiddenObject::Clicked() {
    // It leaves the level's container, so that hints and the clearing of the field no
    // longer see it; it stays where it is on screen.
    engine::GameObject* self = gameObject();
    if (engine::GameObject* container = self->parent(); container && container->parent()) {
        self->SetParent(container->parent(), true);
    }
    if (engine::Scene* scene = engine::SceneManager::Current()) {
        if (engine::GameObject* controller = scene->FindWithTag("GameController")) {
            // Sent after the copy has left its container, so a controller that looks through the
            // container no longer meets it.
            engine::SendMessage(controller, "UpdateFoundObjects");
        }
    }
    auto* player = GetComponent<AnimationPlayer>();
    // Play returns false for a clip the player lacks; the object then goes at once instead of
    // waiting.
    if (player && !animationFind.empty() && player->Play(animationFind)) {
        co_await engine::Wait(player->Length(animationFind));
    }
    engine::GameObject::Destroy(self);
}

}  // namespace game
