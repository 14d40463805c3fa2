/*
 * Turns pointer and key input into calls on the components of canvas objects. A press raycasts the
 * canvas and keeps two targets, one for the click and one for drags, which the moves and the
 * release then work from. Typed text goes to the focused component, and keys no field takes go on
 * to KeyboardFocus. PointerDown has to come first: moves and releases without a press are ignored.
 */
#include "engine/ui/EventSystem.h"

#include <SDL.h>

#include "engine/ui/KeyboardFocus.h"

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
namespace {
constexpr float kDragThreshold = 6;  // canvas units before a press becomes a drag

// Inactive handlers are passed over and the search goes on upwards; an object without a parent
// ends the loop unexamined.
template <class Handler>
GameObject* FindHandlerUpwards(GameObject* from) {
    for (GameObject* o = from; o && o->parent(); o = o->parent()) {
        for (auto& c : o->components()) {
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return o;
        }
    }
    return nullptr;
}

template <class Handler, class Fn>
void Send(GameObject* target, Fn&& fn) {
    if (!target) return;
    // Handlers may deactivate or destroy: take the list first.
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components()) {
        if (dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
    }
    for (auto& ref : handlers) {
        Component* c = ref.Get();
        if (c && c->isActiveAndEnabled()) fn(*dynamic_cast<Handler*>(c));
    }
}
}  // namespace

EventSystem& EventSystem::Instance() {
    static EventSystem instance;
    return instance;
}

// Drops press, drag and focus silently: no OnPointerUp, OnEndDrag or OnFocusLost is sent from
// here.
void EventSystem::Reset() {
    KeyboardFocus::Instance().Reset();
    press_.Reset();
    drag_.Reset();
    focus_.Reset();
    pressed_ = dragging_ = false;
}

void EventSystem::PointerDown(Vec2 p, int pointerId) {
    Scene* scene = SceneManager::Current();
    bool interactable = true;
    GameObject* hit = Canvas::Raycast(*scene, p, &interactable);
    pressed_ = true;
    dragging_ = false;
    pressPosition_ = lastPosition_ = p;
    press_.Reset();
    drag_.Reset();
    PointerEvent e{p, p, {0, 0}, pointerId};

    // A press elsewhere takes the keyboard focus away from a field.
    if (Component* f = focus_.Get()) {
        GameObject* fieldObject = f->gameObject();
        bool inside = false;
        for (GameObject* o = hit; o; o = o->parent()) inside = inside || o == fieldObject;
        if (!inside) {
            focus_.Reset();
            if (auto* h = dynamic_cast<ITextInputHandler*>(f)) h->OnFocusLost();
        }
    }
    // The focus was dealt with first, so a press on nothing still takes it away. pressed_ stays
    // true with both targets empty, so later moves and the release reach no handler.
    if (!hit || !interactable) return;
    GameObject* downTarget = FindHandlerUpwards<IPointerDownHandler>(hit);
    GameObject* clickTarget = FindHandlerUpwards<IPointerClickHandler>(hit);
    // The press belongs to the nearer of the two, as a finger on a card inside a panel.
    GameObject* target = downTarget;
    if (clickTarget) {
        // Climbing from the hit, the first target met wins: with a click handler on a card and a
        // down handler on its panel, the card takes the press, though the panel still gets
        // OnPointerDown.
        for (GameObject* o = hit; o; o = o->parent()) {
            if (o == clickTarget) { target = clickTarget; break; }
            if (o == downTarget) break;
        }
    }
    press_ = target;
    drag_ = FindHandlerUpwards<IDragHandler>(hit);
    // Sent last, once both targets are stored, since a handler may destroy the objects the
    // searches climb through.
    Send<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::PointerMove(Vec2 p, int pointerId) {
    if (!pressed_) return;
    PointerEvent e{p, pressPosition_, p - lastPosition_, pointerId};
    lastPosition_ = p;
    GameObject* drag = drag_.Get();
    if (!drag) return;
    // After a press at x = 100, a move to 105 sends nothing; a further one to 106 sends
    // OnBeginDrag and OnDrag with the same event, whose delta is just the last step, 1.
    if (!dragging_ && (p - pressPosition_).Length() >= kDragThreshold) {
        dragging_ = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    }
    if (dragging_) Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::PointerUp(Vec2 p, int pointerId) {
    if (!pressed_) return;
    pressed_ = false;
    PointerEvent e{p, pressPosition_, p - lastPosition_, pointerId};
    GameObject* pressed = press_.Get();
    if (dragging_) {
        if (GameObject* drag = drag_.Get()) Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
    if (pressed) {
        Send<IPointerUpHandler>(FindHandlerUpwards<IPointerUpHandler>(pressed), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    }
    // A click is a release over the object that took the press, and not the end of a drag
    // that left it.
    if (pressed && pressed->activeInHierarchy()) {
        bool interactable = true;
        // Looked up afresh at the release point: a child of the pressed object counts as over it,
        // and a drag that ends there still clicks.
        GameObject* hit = Canvas::Raycast(*SceneManager::Current(), p, &interactable);
        bool over = false;
        for (GameObject* o = hit; o; o = o->parent()) over = over || o == pressed;
        if (over && interactable) {
            Send<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        }
    }
    press_.Reset();
    drag_.Reset();
    dragging_ = false;
}

// The release raycasts again, so a down handler that hides the target keeps the click from being
// sent.
void EventSystem::Tap(Vec2 p) {
    PointerDown(p);
    PointerUp(p);
}

void EventSystem::SetFocus(Component* field) {
    Component* old = focus_.Get();
    if (old == field) return;
    // Changed first, so the old field no longer holds the focus while its OnFocusLost runs.
    focus_ = field;
    if (old) {
        if (auto* h = dynamic_cast<ITextInputHandler*>(old)) h->OnFocusLost();
    }
}

void EventSystem::TextInput(std::string_view utf8) {
    if (auto* h = dynamic_cast<ITextInputHandler*>(focus_.Get())) h->OnTextInput(utf8);
}

void EventSystem::TextEditing(std::string_view composition) {
    if (auto* h = dynamic_cast<ITextInputHandler*>(focus_.Get())) h->OnTextEditing(composition);
}

void EventSystem::Key(int sdlKeycode) {
    if (auto* h = dynamic_cast<ITextInputHandler*>(focus_.Get())) {
        // Tab leaves the field for the next button; every other key is the field's.
        if (sdlKeycode != SDLK_TAB) {
            h->OnKey(sdlKeycode);
            return;
        }
        SetFocus(nullptr);
    }
    // No field takes typing: the key moves or presses the keyboard focus.
    KeyboardFocus::Instance().Key(sdlKeycode, (SDL_GetModState() & KMOD_SHIFT) != 0);
}

}  // namespace engine
