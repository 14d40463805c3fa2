// Keyboard play: the focus walks the buttons a tap could reach in reading order (right
// to left in a right-to-left language), skips what a cover hides, and Enter or Space
// presses the focused button as a tap would.
#include "engine/ui/KeyboardFocus.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/KeyTarget.h"
#include "support/World.h"
#include "UiFixture.h"

namespace {

using engine::KeyboardFocus;

struct Screen {
    // Names of the pressed buttons, in order. The listeners write here through a reference to the
    // Screen, so it must be alive whenever a button is pressed.
    std::vector<std::string> pressed;
    engine::GameObject* cover = nullptr;
};

// Two rows of buttons placed out of order, a disabled one, and a cover over the last.
void Build(Screen& s) {
    struct B {
        const char* name;
        engine::Rect rect;
    };
    // The tops of a, b and c differ by up to 15 units but count as one row. Sorting by the top
    // edge alone would give c, b, a instead of a, b, c.
    for (B b : {B{"b", {400, 100, 200, 60}}, B{"a", {100, 110, 200, 60}}, B{"c", {700, 95, 200, 60}},
                B{"e", {400, 300, 200, 60}}, B{"d", {100, 300, 200, 60}}, B{"off", {700, 300, 200, 60}},
                B{"hidden", {100, 500, 200, 60}}}) {
        engine::GameObject* o = uitest::Box(b.name, b.rect);
        auto* button = o->AddComponent<engine::Button>();
        std::string name = b.name;
        // The name is captured by value because the string lives only for one turn of the loop.
        button->AddListener([&s, name] { s.pressed.push_back(name); });
        if (name == "off") button->SetInteractable(false);
    }
    // Created last, the cover lies on top. It spans 450 to 650 down, which hides the button at 500
    // to 560 and leaves the row at 300 to 360 free.
    s.cover = uitest::Box("cover", {0, 450, 1280, 200});
}

// Turns objects into names so that a failed comparison prints something readable. Every pointer
// must be non-null.
std::vector<std::string> Names(const std::vector<engine::GameObject*>& objects) {
    std::vector<std::string> names;
    for (auto* o : objects) names.push_back(o->name());
    return names;
}

TEST(KeyboardFocusTest, TheFocusWalksReachableButtonsInReadingOrderMirroredRightToLeft) {
    testsupport::World world;
    world.NewScene();
    Screen s;
    Build(s);
    world.Step();
    KeyboardFocus& focus = KeyboardFocus::Instance();
    struct Case {
        bool rtl;
        std::vector<std::string> order;
    };
    // Right to left mirrors each row but keeps the rows from top to bottom: c, b, a and then e, d.
    for (const Case& c : {Case{false, {"a", "b", "c", "d", "e"}}, Case{true, {"c", "b", "a", "e", "d"}}}) {
        SCOPED_TRACE(c.rtl ? "right to left" : "left to right");
        focus.SetRightToLeft(c.rtl);
        // With no focus left from the previous case, the first Tab lands on the first button in
        // the order.
        focus.SetFocused(nullptr);
        EXPECT_EQ(Names(focus.Order()), c.order) << "no disabled or covered button";
        std::vector<std::string> walked;
        for (size_t i = 0; i < c.order.size(); ++i) {
            engine::EventSystem::Instance().Key(SDLK_TAB);
            walked.push_back(focus.Focused()->name());
            EXPECT_NE(focus.Focused()->Find("focusRing"), nullptr) << "the focus shows";
        }
        EXPECT_EQ(walked, c.order);
        engine::EventSystem::Instance().Key(SDLK_TAB);
        EXPECT_EQ(focus.Focused()->name(), c.order[0]) << "Tab wraps round";
        // The arrow of the reading direction goes forwards.
        engine::EventSystem::Instance().Key(c.rtl ? SDLK_LEFT : SDLK_RIGHT);
        EXPECT_EQ(focus.Focused()->name(), c.order[1]);
        // Going back from the second button reaches the first, and Up from there wraps to the
        // last. Left to right that is b, a, e.
        engine::EventSystem::Instance().Key(c.rtl ? SDLK_RIGHT : SDLK_LEFT);
        engine::EventSystem::Instance().Key(SDLK_UP);
        EXPECT_EQ(focus.Focused()->name(), c.order.back());
    }
    // The focus object is shared by all tests in the process, so a changed direction would carry
    // over into the next one.
    focus.SetRightToLeft(false);

    focus.SetFocused(nullptr);
    engine::EventSystem::Instance().Key(SDLK_TAB);  // a
    engine::EventSystem::Instance().Key(SDLK_RETURN);
    engine::EventSystem::Instance().Key(SDLK_TAB);  // b
    engine::EventSystem::Instance().Key(SDLK_SPACE);
    EXPECT_EQ(s.pressed, (std::vector<std::string>{"a", "b"}));

    s.cover->SetActive(false);
    EXPECT_EQ(Names(focus.Order()).back(), "hidden") << "uncovered, it takes the focus again";
    // Drops the focus before this world and its buttons go away, since the shared focus object
    // outlives them.
    focus.SetFocused(nullptr);
}

TEST(KeyboardFocusTest, DigitsGoToTheGameOnlyWhenItTakesThem) {
    KeyboardFocus& focus = KeyboardFocus::Instance();
    std::vector<int> digits;
    // The handler's return value says whether the game took the digit, and Key passes that answer
    // on to its caller.
    focus.onDigit = [&](int d) {
        digits.push_back(d);
        return d <= 4;
    };
    EXPECT_TRUE(focus.Key(SDLK_1, false));
    EXPECT_TRUE(focus.Key(SDLK_KP_4, false));
    EXPECT_FALSE(focus.Key(SDLK_9, false));
    EXPECT_FALSE(focus.Key(SDLK_0, false)) << "0 names no card";
    EXPECT_FALSE(focus.Key(SDLK_a, false));
    // The 9 was offered and refused, so it is recorded although Key returned false. The 0 is
    // absent because it never reached the handler.
    EXPECT_EQ(digits, (std::vector<int>{1, 4, 9}));
    // The handler refers to the local `digits`, so it must be removed before the test returns.
    focus.onDigit = nullptr;
}

// A board that keeps what reaches it; it wants Escape only while `busy`.
class Board : public engine::KeyTarget {
public:
    // Holds only the keys the board accepted; a refused Escape leaves no entry.
    std::vector<int> keys;
    std::vector<bool> focusChanges;
    bool busy = false;
    bool OnKey(int key) override {
        if (key == SDLK_ESCAPE && !busy) return false;
        keys.push_back(key);
        return true;
    }
    void OnFocusChanged(bool focused) override { focusChanges.push_back(focused); }
    engine::Vec2 CursorPoint() const override { return {0, 0}; }
    engine::Vec2 CursorStep() const override { return {1, 1}; }
};

TEST(KeyboardFocusTest, ABoardTakesTheFirstArrowAndItsKeysUntilTabLeavesIt) {
    testsupport::World world;
    world.NewScene();
    std::vector<std::string> pressed;
    engine::GameObject* back = uitest::Box("back", {40, 40, 120, 60});
    back->AddComponent<engine::Button>()->AddListener([&] { pressed.push_back("back"); });
    auto* board = uitest::Box("board", {200, 150, 800, 500})->AddComponent<Board>();
    world.Step();
    KeyboardFocus& focus = KeyboardFocus::Instance();
    auto& events = engine::EventSystem::Instance();
    focus.SetFocused(nullptr);
    EXPECT_EQ(Names(focus.Order()), (std::vector<std::string>{"back", "board"})) << "a stop in reading order";

    // This arrow only moves the focus onto the board and is not passed on to OnKey. The arrows
    // after it are.
    events.Key(SDLK_LEFT);
    ASSERT_EQ(focus.FocusedBoard(), board) << "nothing focused: the board, not the first button";
    EXPECT_TRUE(board->keys.empty()) << "landing is not a move";
    EXPECT_NE(board->gameObject()->Find("focusRing"), nullptr);
    // On a focused board, Enter and Space are keys for the board itself and press no button.
    for (int key : {SDLK_LEFT, SDLK_UP, SDLK_RETURN, SDLK_SPACE}) events.Key(key);
    EXPECT_EQ(board->keys, (std::vector<int>{SDLK_LEFT, SDLK_UP, SDLK_RETURN, SDLK_SPACE}));
    EXPECT_TRUE(pressed.empty());

    EXPECT_FALSE(focus.Key(SDLK_ESCAPE, false)) << "unwanted, Escape keeps its meaning of back";
    board->busy = true;
    EXPECT_TRUE(focus.Key(SDLK_ESCAPE, false));

    // Covered (a dialog over it), the board gets no keys: they move the focus instead.
    engine::GameObject* dialog = uitest::Box("dialog", {0, 140, 1280, 580});
    // The dialog spans 140 to 720 down and so hides the whole board, at 150 to 650, while the back
    // button at 40 to 100 stays reachable.
    engine::GameObject* ok = uitest::Box("ok", {500, 400, 200, 60}, dialog);
    ok->AddComponent<engine::Button>()->AddListener([&] { pressed.push_back("ok"); });
    // Five by now: the four keys sent through the event system and the Escape accepted while busy.
    const size_t seen = board->keys.size();
    events.Key(SDLK_DOWN);
    EXPECT_EQ(board->keys.size(), seen);
    EXPECT_NE(focus.FocusedBoard(), board);
    dialog->SetActive(false);
    focus.SetFocused(nullptr);
    // Key reports the press as used although the board never receives it, which is why the count
    // of keys stays the same below.
    ASSERT_TRUE(focus.Key(SDLK_RETURN, false));
    EXPECT_EQ(focus.FocusedBoard(), board) << "with nothing focused, a press lands on the board too";
    EXPECT_EQ(board->keys.size(), seen);

    events.Key(SDLK_TAB);
    EXPECT_EQ(focus.Focused(), back) << "Tab is never the board's";
    // In turn: the first arrow lands on the board, Down leaves it while it is covered, Enter lands
    // on it again, and Tab leaves it.
    EXPECT_EQ(board->focusChanges, (std::vector<bool>{true, false, true, false}));
    events.Key(SDLK_RETURN);
    EXPECT_EQ(pressed, (std::vector<std::string>{"back"}));

    board->showsRing = false;
    world.Step();  // the old ring goes at the end of the frame
    // From the back button Tab goes on to the board, the next stop, this time with its ring
    // switched off.
    events.Key(SDLK_TAB);
    EXPECT_EQ(focus.FocusedBoard(), board);
    EXPECT_EQ(board->gameObject()->Find("focusRing"), nullptr) << "a board with a cursor of its own draws no ring";
    focus.SetFocused(nullptr);
}

}  // namespace
