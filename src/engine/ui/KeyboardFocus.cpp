/*
 * Moves the keyboard focus among the objects a tap can reach, and turns keys into steps, taps or
 * digit callbacks. Key offers anything but Tab to a focused, uncovered board before using it
 * itself. Step rebuilds the list through Order on each call, so objects that have since appeared,
 * gone or been covered are accounted for. SetFocused is where the ring moves and boards are told
 * that the focus came or went.
 */
#include "engine/ui/KeyboardFocus.h"

#include <SDL.h>

#include <algorithm>
#include <numeric>
#include <type_traits>

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyTarget.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// An object counts as within itself, so a hit on a button or on its label both reach the button; a
// null o gives false.
bool IsWithin(GameObject* o, GameObject* ancestor) {
    for (; o; o = o->parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

// Whether a tap at the object's centre reaches it (nothing covers it).
bool Reaches(Scene& scene, GameObject* o) {
    return IsWithin(Canvas::Raycast(scene, o->transform()->WorldRect().center()), o);
}

// Buttons, switches, text fields and boards: what a tap presses or focuses.
template <typename T>
void AddTargets(const std::vector<T*>& targets, Scene& scene, std::vector<GameObject*>& out) {
    for (T* b : targets) {
        GameObject* o = b->gameObject();
        if (!b->enabled() || !o->activeInHierarchy()) continue;
        // An object carrying two kinds of target is listed once, or Step would stop on it twice.
        if (std::find(out.begin(), out.end(), o) != out.end()) continue;
        // Has to be resolved at compile time, since KeyTarget has no interactable() and a plain if
        // would not compile for it.
        if constexpr (std::is_same_v<T, Button>) {
            if (!b->interactable()) continue;
        }
        if (Reaches(scene, o)) out.push_back(o);
    }
}

}  // namespace

KeyboardFocus& KeyboardFocus::Instance() {
    static KeyboardFocus focus;
    return focus;
}

// Returns indices into rects, row by row. A row is measured from its topmost centre, not from
// neighbour to neighbour: with a tolerance of 20, centres at y 100, 115 and 130 make the rows
// {100, 115} and {130}. The tolerance must not be negative, or a row would stay empty and the loop
// would never advance. Stable sorting keeps the given order for equal centres.
std::vector<int> KeyboardFocus::ReadingOrder(const std::vector<Rect>& rects, bool rtl, float rowTolerance) {
    std::vector<int> byTop(rects.size());
    std::iota(byTop.begin(), byTop.end(), 0);
    std::stable_sort(byTop.begin(), byTop.end(), [&](int a, int b) { return rects[a].center().y < rects[b].center().y; });
    std::vector<int> order;
    size_t rowStart = 0;
    while (rowStart < byTop.size()) {
        const float rowY = rects[byTop[rowStart]].center().y;
        size_t rowEnd = rowStart;
        while (rowEnd < byTop.size() && rects[byTop[rowEnd]].center().y - rowY <= rowTolerance) ++rowEnd;
        std::vector<int> row(byTop.begin() + rowStart, byTop.begin() + rowEnd);
        std::stable_sort(row.begin(), row.end(), [&](int a, int b) {
            return rtl ? rects[a].center().x > rects[b].center().x : rects[a].center().x < rects[b].center().x;
        });
        order.insert(order.end(), row.begin(), row.end());
        rowStart = rowEnd;
    }
    return order;
}

std::vector<GameObject*> KeyboardFocus::Order() const {
    std::vector<GameObject*> candidates;
    Scene* scene = SceneManager::Current();
    if (!scene) return candidates;
    // Objects from both scenes share one list, but reachability is tested against the current
    // scene for both.
    for (Scene* s : {SceneManager::Persistent(), scene}) {
        AddTargets(s->FindObjectsOfType<Button>(), *scene, candidates);
        AddTargets(s->FindObjectsOfType<InputField>(), *scene, candidates);
        AddTargets(s->FindObjectsOfType<Toggle>(), *scene, candidates);
        AddTargets(s->FindObjectsOfType<KeyTarget>(), *scene, candidates);
    }
    // Kept parallel to candidates, so that an index from ReadingOrder picks the matching object.
    std::vector<Rect> rects;
    for (GameObject* o : candidates) rects.push_back(o->transform()->WorldRect());
    std::vector<GameObject*> ordered;
    for (int i : ReadingOrder(rects, rightToLeft_)) ordered.push_back(candidates[i]);
    return ordered;
}

KeyTarget* KeyboardFocus::FocusedBoard() const {
    GameObject* o = focused_.Get();
    auto* board = o ? o->GetComponent<KeyTarget>() : nullptr;
    return board && board->isActiveAndEnabled() ? board : nullptr;
}

void KeyboardFocus::SetFocused(GameObject* button) {
    if (GameObject* old = ring_.Get()) {
        old->SetActive(false);
        GameObject::Destroy(old);
    }
    ring_.Reset();
    // Must be read before focused_ changes, because FocusedBoard looks the board up through
    // focused_. Comparing old with new then spares a board that is focused again a needless off
    // and on.
    KeyTarget* oldBoard = FocusedBoard();
    focused_ = button;
    if (oldBoard && oldBoard->gameObject() != button) oldBoard->OnFocusChanged(false);
    if (!button) return;
    if (KeyTarget* board = FocusedBoard(); board && board != oldBoard) board->OnFocusChanged(true);
    if (KeyTarget* board = FocusedBoard(); board && !board->showsRing) return;
    // The ring is drawn by the button itself, just outside its edges.
    GameObject* ring = GameObject::Create("focusRing", button);
    ring->transform()->Stretch(-6, -6, -6, -6);
    // Without a texture and with an outline thickness, RawImage draws just a border, so the button
    // stays visible inside it.
    auto* outline = ring->AddComponent<RawImage>();
    outline->SetColor(ringColor);
    outline->cornerRadius = 16;
    outline->outlineThickness = 3;
    // The ring reaches past the button's edges and must not widen the area that takes taps.
    outline->raycastTarget = false;
    ring_ = ring;
}

void KeyboardFocus::Step(int direction) {
    const std::vector<GameObject*> order = Order();
    if (order.empty()) {
        SetFocused(nullptr);
        return;
    }
    auto at = std::find(order.begin(), order.end(), focused_.Get());
    // When the focus is not in the list, stepping forward starts at the first object and backward
    // at the last. Otherwise it wraps, and adding the size keeps the remainder from going
    // negative: from 0 of 4 going back, (0 - 1 + 4) % 4 = 3.
    int index;
    if (at == order.end()) index = direction > 0 ? 0 : static_cast<int>(order.size()) - 1;
    else index = (static_cast<int>(at - order.begin()) + direction + static_cast<int>(order.size())) % static_cast<int>(order.size());
    SetFocused(order[index]);
}

// Taps the same centre point that Reaches tested, so a key press takes the path of a finger.
void KeyboardFocus::Press() {
    GameObject* o = focused_.Get();
    if (!o || !o->activeInHierarchy()) return;
    EventSystem::Instance().Tap(o->transform()->WorldRect().center());
}

bool KeyboardFocus::Key(int key, bool shift) {
    const bool arrowOrPress = key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP || key == SDLK_DOWN ||
                              key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE;
    if (key != SDLK_TAB) {
        // A board under a dialog or a cover gets no keys: they move the focus to what covers it.
        KeyTarget* board = FocusedBoard();
        Scene* scene = SceneManager::Current();
        if (board && scene && Reaches(*scene, board->gameObject()) && board->OnKey(key)) return true;
    }
    GameObject* focused = focused_.Get();
    // Comes before the switch so that the key is used up by landing on the board and does not also
    // step or press. Without a board it falls through: an arrow steps to a button, while Enter or
    // Space returns false.
    if (arrowOrPress && (!focused || !focused->activeInHierarchy())) {
        // Nothing (or something gone) has the focus: the first arrow or press lands on the
        // screen's board when it has one, which is what a player at a game wants.
        for (GameObject* o : Order()) {
            if (auto* board = o->GetComponent<KeyTarget>(); board && board->isActiveAndEnabled()) {
                SetFocused(o);
                return true;
            }
        }
    }
    // In a right-to-left language the next button is to the left.
    const int right = rightToLeft_ ? -1 : 1;
    switch (key) {
        case SDLK_TAB: Step(shift ? -1 : 1); return true;
        case SDLK_RIGHT: Step(right); return true;
        case SDLK_LEFT: Step(-right); return true;
        case SDLK_DOWN: Step(1); return true;
        case SDLK_UP: Step(-1); return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            if (!focused_.Get() || !focused_.Get()->activeInHierarchy()) return false;
            Press();
            return true;
        default: break;
    }
    if (key >= SDLK_1 && key <= SDLK_9 && onDigit) return onDigit(key - SDLK_0);
    // SDL numbers keypad 0 after keypad 9, so the digit is counted from keypad 1: keypad 3 gives 2
    // + 1 = 3.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9 && onDigit) return onDigit(key - SDLK_KP_1 + 1);
    return false;
}

// Drops the references without destroying the ring or calling OnFocusChanged, unlike
// SetFocused(nullptr).
void KeyboardFocus::Reset() {
    focused_.Reset();
    ring_.Reset();
}

}  // namespace engine
