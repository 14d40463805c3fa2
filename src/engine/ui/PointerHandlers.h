#pragma once
// Pointer events on the canvas. A component takes an event by implementing the handler;
// the event system sends it to the top-most raycast target's nearest object that has one.
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct PointerEvent {
    Vec2 position;       // canvas units
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the last event
    int pointerId = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEvent& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& e) = 0;
};
// Keyboard text for the focused field (SDL text input, IME composition included).
class ITextInputHandler {
public:
    virtual ~ITextInputHandler() = default;
    virtual void OnTextInput(std::string_view utf8) = 0;
    virtual void OnTextEditing(std::string_view composition) = 0;
    virtual void OnKey(int sdlKeycode) = 0;
    virtual void OnFocusLost() = 0;
};

}  // namespace engine
