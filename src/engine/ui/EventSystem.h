#pragma once
// Routes pointer presses, drags and releases from the platform (or the automation layer)
// to the widgets, and keyboard text to the focused field.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class ITextInputHandler;
class Component;

class EventSystem {
public:
    static EventSystem& Instance();

    void PointerDown(Vec2 canvasPoint, int pointerId = 0);
    void PointerMove(Vec2 canvasPoint, int pointerId = 0);
    void PointerUp(Vec2 canvasPoint, int pointerId = 0);
    // Press and release at one point, as a finger's tap.
    void Tap(Vec2 canvasPoint);
    bool IsPressed() const { return pressed_; }

    void TextInput(std::string_view utf8);
    void TextEditing(std::string_view composition);
    void Key(int sdlKeycode);
    void SetFocus(Component* field);  // the component must implement ITextInputHandler
    Component* Focus() const { return focus_.Get(); }

    // The press target of the last press (tests, automation).
    GameObject* LastPressed() const { return press_.Get(); }
    void Reset();  // a new scene: forget presses and focus

private:
    Ref<GameObject> press_;      // object that took the press (down or click handler)
    Ref<GameObject> drag_;       // object that takes the drag
    Ref<Component> focus_;
    bool pressed_ = false;
    bool dragging_ = false;
    Vec2 pressPosition_, lastPosition_;
};

}  // namespace engine
