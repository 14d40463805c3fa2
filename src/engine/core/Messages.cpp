/*
 * Delivers named messages to the receivers on one object, at once through SendMessage or later
 * through a coroutine that the owner runs.
 */
#include "engine/core/Messages.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

int SendMessage(GameObject* target, std::string_view name, const MessageArg& arg) {
    if (!target) return 0;
    // A receiver may add or remove components: walk a copy of the list.
    std::vector<Ref<Component>> receivers;
    for (auto& c : target->components()) {
        if (dynamic_cast<MessageReceiver*>(c.get())) receivers.emplace_back(c.get());
    }
    int taken = 0;
    for (auto& ref : receivers) {
        Component* c = ref.Get();
        // An earlier receiver may have destroyed this one; its Ref then reads as empty and it is
        // skipped.
        if (!c) continue;
        if (dynamic_cast<MessageReceiver*>(c)->OnMessage(name, arg)) ++taken;
    }
    return taken;
}

namespace {
// The name is taken by value so that the coroutine frame holds its own copy across the wait.
Sequence InvokeAfter(Component* owner, std::string name, float seconds) {
    co_await Wait(seconds);
    SendMessage(owner->gameObject(), name);
}
}  // namespace

void Invoke(Component* owner, std::string name, float seconds) {
    if (!owner) return;
    owner->StartCoroutine(InvokeAfter(owner, std::move(name), seconds));
}

float MessageFloat(const MessageArg& arg, float fallback) {
    if (auto* f = std::get_if<float>(&arg)) return *f;
    // A sender who writes 1 instead of 1.0f stores an int, so ints are accepted too; other types
    // give the fallback.
    if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
    return fallback;
}

bool MessageBool(const MessageArg& arg, bool fallback) {
    if (auto* b = std::get_if<bool>(&arg)) return *b;
    if (auto* i = std::get_if<int>(&arg)) return *i != 0;
    return fallback;
}

}  // namespace engine
