#pragma once
// Named messages between objects, for the few places that talk by name: a message goes to
// every component of the target object that takes messages, and a delayed call by name
// sends one to the caller's own object after a wait of scaled game time.
//
//   engine::SendMessage(copy, "DelayAnimation", 0.05f);
//   engine::Invoke(this, "NextRound", nextRoundDelay);
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Component;
class GameObject;

using MessageArg = std::variant<std::monostate, bool, int, float, std::string>;

// A component that takes named messages implements this. It returns whether it knew the
// name, so a sender can tell a message nobody took.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    virtual bool OnMessage(std::string_view name, const MessageArg& arg) = 0;
};

// Delivers the message to each receiver on the target, in component order. Returns how
// many took it; nothing happens for a missing target.
int SendMessage(GameObject* target, std::string_view name, const MessageArg& arg = {});

// After `seconds` of scaled game time, sends `name` to the owner's object. The call ends
// with its owner, like any timed sequence of it.
void Invoke(Component* owner, std::string name, float seconds);

// The argument as a float or bool, with a fallback for a message sent without one.
float MessageFloat(const MessageArg& arg, float fallback = 0);
bool MessageBool(const MessageArg& arg, bool fallback = false);

}  // namespace engine
