/*
 * Exercises toggles, sliders, input fields, layout groups and animations by building small scenes
 * in code and comparing values, rectangles and poses. The fixture opens a new scene, and a test
 * then adds its widgets and drives them either by pointer and keyboard events or by calling a
 * widget's handlers directly, which skips the question of focus. Layout becomes visible after a
 * canvas walk or a direct ApplyLayout, while animations and fades move only when the world is
 * stepped. Time scale, the log and the redraw flag are global, so a test that alters the scale or
 * the log restores it, and the redraw flag is cleared just before the action it is to judge.
 */
#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/core/Time.h"
#include "engine/fx/Animator.h"
#include "engine/fx/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"
#include "support/World.h"

using engine::EventSystem;
using engine::GameObject;
using engine::Rect;
using engine::Time;
using engine::Vec2;
using uitest::Box;

namespace {

// GoogleTest constructs this fixture anew for each test, so the world is not carried over. The
// event system comes from Instance() and is shared, which is why tests reach it through events()
// and do not own one.
class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override { world.NewScene("Widgets"); }
    EventSystem& events() { return EventSystem::Instance(); }
    testsupport::World world;
};

// ---------------------------------------------------------------- Toggle

TEST_F(WidgetsTest, ToggleFlipsOnClickAndNotifiesOnlyWhenAsked) {
    GameObject* o = Box("btnToggle", {100, 100, 80, 80});
    GameObject* check = Box("check", {10, 10, 60, 60}, o);
    auto* toggle = o->AddComponent<engine::Toggle>();
    toggle->graphic = check;
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

    // The false argument changes the state and the check graphic but calls no listener, so loading
    // a setting is not mistaken for a player's choice.
    toggle->SetIsOn(true, false);  // a stored setting loaded into the widget
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->activeSelf());
    EXPECT_TRUE(heard.empty());

    world.Tap(o);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->activeSelf());
    world.Tap(o);
    toggle->SetIsOn(true);  // unchanged: nothing to tell
    // Four changes were tried since the listener was added, but only the two taps are heard: the
    // silent load and the repeated true add no entry.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));

    toggle->SetInteractable(false);
    // The toggle is on here, so a tap that still got through would turn it off.
    world.Tap(o);
    EXPECT_TRUE(toggle->isOn());
}

// ---------------------------------------------------------------- Slider

TEST_F(WidgetsTest, SliderClampsAndRoundsItsValue) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // Whole-number sliders round to the nearest value, 3.4 to 3 and 3.6 to 4, and still clamp, 12
    // to 10. In the reversed range 10..0 the clamp has to sort its ends first: 12 gives 10, the
    // larger end, although it is named as the minimum.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1},     {0, 1, false, -2, 0},
        {-90, 90, false, -30, -30},  {0, 10, true, 3.4f, 3},      {0, 10, true, 3.6f, 4},
        {0, 10, true, 12, 10},       {10, 0, false, 12, 10},  // a reversed range still clamps
    };
    for (const Case& c : cases) {
        GameObject* o = Box("slider", {100, 300, 400, 20});
        auto* slider = o->AddComponent<engine::Slider>();
        slider->SetRange(c.min, c.max);
        slider->SetWholeNumbers(c.whole);
        // The value is set last, when range and rounding are already in force, so the expected
        // number is the result of this one call.
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(WidgetsTest, SliderFollowsThePointerAndMovesFillAndHandle) {
    GameObject* o = Box("mainSlider", {100, 300, 400, 20});
    GameObject* fill = Box("fill", {0, 0, 0, 0}, o);
    // Both x anchors start at the left edge and the y anchors span the full height. The slider
    // then moves only the right anchor, so anchorMax.x can be read as the filled fraction.
    fill->transform()->SetAnchors({0, 0}, {0, 1});
    GameObject* handle = Box("handle", {0, 0, 20, 20}, o);
    auto* slider = o->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    slider->handleRect = handle;
    slider->SetRange(-90, 90);
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    // -30 lies 60 above the minimum of a range 180 wide, hence the third expected of the fill and
    // of both handle anchors.
    slider->SetValue(-30);
    EXPECT_FLOAT_EQ(fill->transform()->anchorMax.x, 1.0f / 3);
    EXPECT_FLOAT_EQ(handle->transform()->anchorMin.x, 1.0f / 3);
    EXPECT_FLOAT_EQ(handle->transform()->anchorMax.x, 1.0f / 3);

    // The bar runs from x = 100 to 500, so 200 is (200 - 100) / 400 = 0.25 along, and -90 + 0.25 *
    // 180 = -45. The later move to 400 is 0.75 along and gives 45.
    events().PointerDown({200, 310});  // a quarter along
    EXPECT_FLOAT_EQ(slider->value(), -45);
    events().PointerMove({400, 310});
    events().PointerMove({900, 310});  // far past the end: the maximum
    events().PointerUp({900, 310});
    EXPECT_FLOAT_EQ(slider->value(), 90);
    EXPECT_FLOAT_EQ(fill->transform()->anchorMax.x, 1);
    // One entry per changed value: the set from code, the press and the two moves. The release at
    // the same point as the last move adds none.
    EXPECT_EQ(heard, (std::vector<float>{-30, -45, 45, 90}));

    slider->SetInteractable(false);  // locked between towers
    world.TapAt({150, 310});
    EXPECT_FLOAT_EQ(slider->value(), 90);
    // Being locked stops the pointer, not code: the value still goes to 0 and the fill to the
    // middle, and false keeps the listener's count at four.
    slider->SetValue(0, false);
    EXPECT_EQ(heard.size(), 4u);
    EXPECT_FLOAT_EQ(fill->transform()->anchorMax.x, 0.5f);
}

// ---------------------------------------------------------------- InputField

struct Field {
    // Plain pointers to components that belong to their game objects; the struct owns nothing and
    // must not outlive the scene they were made in.
    engine::InputField* field;
    engine::Text* text;
    engine::Text* placeholder;
};

// Builds a field with its two labels as children and wires them up. The limit counts characters as
// a player sees them; 0 does not stop typing, which the UTF-8 and backspace tests use to see those
// rules without the limit.
Field MakeField(int limit) {
    GameObject* o = Box("dialogNameInput", {400, 300, 480, 64});
    GameObject* shown = GameObject::Create("Text", o);
    GameObject* hint = GameObject::Create("Placeholder", o);
    Field f{o->AddComponent<engine::InputField>(), shown->AddComponent<engine::Text>(), hint->AddComponent<engine::Text>()};
    f.placeholder->SetText("Name");
    f.field->textComponent = f.text;
    f.field->placeholder = f.placeholder;
    f.field->characterLimit = limit;
    return f;
}

TEST_F(WidgetsTest, InputFieldStopsAtTwentyCharactersWhateverTheScript) {
    Field f = MakeField(20);
    int changes = 0;
    f.field->onValueChanged.AddListener([&](const std::string&) { ++changes; });
    // 7 Japanese, 2 emoji (a thumb with its skin tone is one character), then Arabic.
    f.field->OnTextInput("日本語テキスト");
    f.field->OnTextInput("😀👍🏽");
    f.field->OnTextInput("مرحبا بالعالم");
    // Seven Japanese characters and two emoji leave room for eleven more. The Arabic has thirteen
    // with its space, so its last two letters are cut.
    const std::string expected = "日本語テキスト😀👍🏽مرحبا بالعا";
    EXPECT_EQ(f.field->text(), expected);
    EXPECT_EQ(engine::InputField::CharacterCount(f.field->text()), 20);
    EXPECT_EQ(f.text->text(), expected);

    EXPECT_TRUE(f.field->cutAtLimit()) << "the Arabic ran past the twentieth character";
    f.field->OnTextInput("x");  // full: nothing happens
    EXPECT_EQ(f.field->text(), expected);
    // The three inputs that altered the text were told, the cut one included; the refused "x" was
    // not. It also leaves the cut flag as it was.
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(f.field->cutAtLimit());
    f.field->OnKey(SDLK_BACKSPACE);
    EXPECT_FALSE(f.field->cutAtLimit()) << "room again: nothing is being cut";
    f.field->OnTextInput("a");
    EXPECT_FALSE(f.field->cutAtLimit()) << "exactly twenty fit whole";

    // Text set from code obeys the same limit: of 24 characters the four capitals are dropped and
    // the cut flag is raised. A later short text must lower it again.
    f.field->SetText("0123456789abcdefghijKLMN");
    EXPECT_EQ(f.field->text(), "0123456789abcdefghij");
    EXPECT_TRUE(f.field->cutAtLimit());
    f.field->SetText("short");
    EXPECT_FALSE(f.field->cutAtLimit());
}

TEST_F(WidgetsTest, InputFieldCountsWhatAPlayerSeesAsOneCharacter) {
    const std::string thumb = "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";  // 👍🏽, a thumb with its skin tone
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";  // 👨‍👩‍👧
    const std::string flag = "\xF0\x9F\x87\xAA\xF0\x9F\x87\xB8";  // 🇪🇸
    // Twenty code points but only one visible character, so the limit of twenty does not trim it;
    // only the rule on marks per letter does.
    std::string accents = "e";
    for (int i = 0; i < 19; ++i) accents += "\xCC\x81";  // e and nineteen acute accents
    struct Case {
        const char* name;
        std::string typed;
        std::string kept;
    };
    // Nineteen letters leave exactly one free place, so whatever follows shows whether a sequence
    // of several code points is counted as one character.
    std::string nineteen(19, 'a');
    const Case cases[] = {
        {"an emoji sequence is never cut", nineteen + thumb, nineteen + thumb},
        {"a sequence past the limit is left out whole", std::string(20, 'a') + thumb, std::string(20, 'a')},
        {"flags count once", nineteen + flag + "b", nineteen + flag},
        // Joiners are invisible code points, which no name keeps: the family is three people.
        {"zero-width joiners are dropped", family,
         "\xF0\x9F\x91\xA8\xF0\x9F\x91\xA9\xF0\x9F\x91\xA7"},
        {"marks beyond two on one letter are dropped", accents, "e\xCC\x81\xCC\x81"},
        {"bidi overrides and marks are dropped", "\xE2\x80\xAE" "abc\xE2\x80\x8F\xE2\x81\xA6" "d", "abcd"},
    };
    // In the cases above, some literals are split in two because a \x escape takes in as many hex
    // digits as follow: "\xAE" joined to "abc" would be read as one escape.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Field f = MakeField(20);
        f.field->OnTextInput(c.typed);
        EXPECT_EQ(f.field->text(), c.kept);
    }
    // Typed one code point at a time, a sequence grows inside its one character.
    Field f = MakeField(20);
    f.field->OnTextInput(nineteen);
    // The thumb takes the twentieth place, so the skin tone arrives when the field is already
    // full. It must still be accepted, because it joins the last character and does not start a
    // new one; a plain check for a full field would refuse it.
    for (const char* part : {"\xF0\x9F\x91\x8D", "\xF0\x9F\x8F\xBD"}) f.field->OnTextInput(part);
    EXPECT_EQ(f.field->text(), nineteen + thumb);
}

TEST_F(WidgetsTest, InputFieldKeepsOnlyValidPrintableUtf8) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // A broken sequence loses only its bad bytes: after the lone lead byte \xC3 the "(" is kept,
    // where a decoder that always skipped two bytes would swallow it. Overlong forms and
    // surrogates are dropped even though their bytes have the general shape of a sequence.
    const Case cases[] = {
        {"a\xFF" "b", "ab"},                           // a byte that is never UTF-8
        {"\xC3(c", "(c"},                              // a lead byte without its continuation
        {"d\xE2\x82", "d"},                            // cut short at the end
        {"\x80\xBF" "e", "e"},                         // stray continuation bytes
        {"\xC0\xAF\xE0\x80\xAF" "f", "f"},             // overlong forms of '/'
        {"\xED\xA0\x80g", "g"},                        // a UTF-16 surrogate
        {"\xF4\x90\x80\x80h", "h"},                    // above U+10FFFF
        {"i\x01\n\t\x7Fj\xC2\x85", "ij"},              // control characters, C1 included
        {"\xF0\x9F\x98\x80\xC3\xA9", "\xF0\x9F\x98\x80\xC3\xA9"},  // valid ones stay
    };
    for (const Case& c : cases) {
        Field f = MakeField(0);
        f.field->OnTextInput(c.typed);
        EXPECT_EQ(f.field->text(), c.kept) << "typed: " << testing::PrintToString(std::string(c.typed));
    }
}

// One key press removes what the player sees as one character. Flags are the hard case: four
// regional indicators in a row are two flags, so the last two must go together and leave the first
// pair whole. An empty field stays empty.
TEST_F(WidgetsTest, BackspaceRemovesWholeCodePointsAndTheMarksOnThem) {
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"ab", "a"},
        {"日本", "日"},
        {"سلام", "سلا"},
        {"ae\xCC\x81", "a"},                    // e + combining acute
        {"x\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "x"},  // thumb + skin tone
        {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x8C\xBE", "\xF0\x9F\x91\xA9"},  // farmer: the joiner goes, two emoji
        {"\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5\xF0\x9F\x87\xAA\xF0\x9F\x87\xB8", "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5"},  // JP ES flags
        {"", ""},
    };
    for (const Case& c : cases) {
        Field f = MakeField(0);
        f.field->SetText(c.before);
        f.field->OnKey(SDLK_BACKSPACE);
        EXPECT_EQ(f.field->text(), c.after) << "from: " << testing::PrintToString(std::string(c.before));
    }
}

TEST_F(WidgetsTest, PlaceholderShowsOnlyWhileTextAndCompositionAreEmpty) {
    Field f = MakeField(20);
    world.Step();
    EXPECT_TRUE(f.placeholder->enabled());

    // Text being composed is shown in the label but is not yet part of the field's own text, so
    // the two are compared separately. It hides the placeholder all the same.
    f.field->OnTextEditing("にほ");  // an IME composing
    EXPECT_FALSE(f.placeholder->enabled());
    EXPECT_EQ(f.text->text(), "にほ");
    EXPECT_EQ(f.field->text(), "");
    f.field->OnKey(SDLK_BACKSPACE);  // belongs to the IME while it composes
    EXPECT_EQ(f.text->text(), "にほ");

    // The commit replaces the composition; had it been appended, the label would still show the
    // kana before the committed text.
    f.field->OnTextInput("日本");  // committed
    EXPECT_EQ(f.field->text(), "日本");
    EXPECT_EQ(f.text->text(), "日本");
    EXPECT_FALSE(f.placeholder->enabled());

    f.field->OnKey(SDLK_BACKSPACE);
    f.field->OnKey(SDLK_BACKSPACE);
    EXPECT_TRUE(f.placeholder->enabled());
    EXPECT_EQ(f.text->text(), "");
}

TEST_F(WidgetsTest, InputFieldTakesTypingOnlyWhileFocusedAndSubmitsOnReturn) {
    Field f = MakeField(20);
    // A box with an image takes pointer input, so the tap at (50, 50) below lands on something
    // other than the field.
    Box("elsewhere", {0, 0, 100, 100});
    std::vector<std::string> submitted;
    f.field->onSubmit.AddListener([&](const std::string& s) { submitted.push_back(s); });

    // Sent through the event system, which delivers text to the focused object; nothing has focus
    // yet, so it is lost. Calling OnTextInput directly would bypass the very rule tested here.
    events().TextInput("ignored");
    EXPECT_EQ(f.field->text(), "");
    world.Tap(f.field->gameObject());
    EXPECT_TRUE(f.field->isFocused());
    events().TextInput("Bot");
    events().Key(SDLK_RETURN);
    EXPECT_EQ(submitted, (std::vector<std::string>{"Bot"}));

    world.TapAt({50, 50});  // a press elsewhere takes the focus away
    EXPECT_FALSE(f.field->isFocused());
    events().TextInput("!");
    EXPECT_EQ(f.field->text(), "Bot");

    world.Tap(f.field->gameObject());
    f.field->gameObject()->SetActive(false);  // a hidden dialog gives the keyboard back
    EXPECT_EQ(events().Focus(), nullptr);
}

// ---------------------------------------------------------------- Layout groups

TEST_F(WidgetsTest, GridPlacesActiveChildrenInRowsAlignedInsideItsRect) {
    struct Case {
        engine::TextAnchor alignment;
        engine::GridLayoutGroup::Constraint constraint;
        int count;
        // Worked from the block of 320 x 110 that five cells fill: centred it starts at (400 -
        // 320) / 2 = 40 and (300 - 110) / 2 = 95; at the lower right at 400 - 5 - 320 = 75 and 300
        // - 5 - 110 = 185.
        Vec2 firstCell;  // top-left of cell 0, relative to the grid
        int columns;
    };
    using A = engine::TextAnchor;
    using C = engine::GridLayoutGroup::Constraint;
    // Grid 400 x 300, padding 5, cells 100 x 50, spacing 10: a 3 x 2 block is 320 x 110.
    const Case cases[] = {
        {A::UpperLeft, C::FixedColumnCount, 3, {5, 5}, 3},
        {A::MiddleCenter, C::FixedColumnCount, 3, {40, 95}, 3},
        {A::LowerRight, C::FixedColumnCount, 3, {75, 185}, 3},
        {A::UpperCenter, C::FixedRowCount, 2, {40, 5}, 3},  // 5 children in 2 rows: 3 columns
        {A::UpperLeft, C::Flexible, 0, {5, 5}, 3},          // 390 wide holds 3 cells and 2 gaps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        world.NewScene("Grid");
        GameObject* board = GameObject::Create("board");
        board->transform()->Place({0, 0}, {100, 50}, {400, 300});
        auto* grid = board->AddComponent<engine::GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 10};
        grid->padding = {5, 5, 5, 5};
        grid->childAlignment = c.alignment;
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        std::vector<GameObject*> cards;
        for (int i = 0; i < 6; ++i) cards.push_back(Box("card" + std::to_string(i), {0, 0, 10, 10}, board));
        cards[2]->SetActive(false);  // takes no cell
        std::erase(cards, cards[2]);

        // The step from cell to cell is size plus spacing, 110 across and 60 down, and the board
        // stands at (100, 50). Centred, card 4 falls in column 1 of row 1, so its middle is at x =
        // 100 + 40 + 110 + 50 = 300 and y = 50 + 95 + 60 + 25 = 230.
        for (int i = 0; i < 5; ++i) {
            // The cells are placed by the canvas walk that hit-tests.
            const Vec2 cellCentre{100 + c.firstCell.x + (i % c.columns) * 110 + 50, 50 + c.firstCell.y + (i / c.columns) * 60 + 25};
            // The raycast has to come before the rectangle check: no frame is stepped here, so
            // this walk is what puts the cards into their cells.
            EXPECT_EQ(engine::Canvas::Raycast(world.scene(), cellCentre), cards[i]) << "card " << i;
            EXPECT_EQ(cards[i]->transform()->WorldRect(),
                      (Rect{cellCentre.x - 50, cellCentre.y - 25, 100, 50}));
        }
        // Cleared after the cards are in place, so that requests from building the board do not
        // count. The layout runs again on canvas walks, and one that asked for a frame without
        // moving anything would keep an idle screen drawing.
        engine::Redraw::Clear();
        grid->ApplyLayout(board->transform()->LocalRect());
        EXPECT_FALSE(engine::Redraw::Requested()) << "a layout that changes nothing must not ask for a frame";
    }
}

TEST_F(WidgetsTest, LinearGroupsLineChildrenUpWithTheirOwnOrControlledSizes) {
    GameObject* row = GameObject::Create("row");
    row->transform()->Place({0, 0}, {0, 0}, {400, 100});
    auto* h = row->AddComponent<engine::HorizontalLayoutGroup>();
    h->spacing = 10;
    h->childAlignment = engine::TextAnchor::MiddleCenter;
    GameObject* a = Box("a", {0, 0, 50, 20}, row);
    GameObject* b = Box("b", {0, 0, 100, 40}, row);
    // The line is 50 + 10 + 100 = 160 wide and starts at 120; the second box follows at 120 + 50 +
    // 10 = 180. Across the line each box is centred by its own height: (100 - 20) / 2 = 40 and
    // (100 - 40) / 2 = 30.
    h->ApplyLayout(row->transform()->LocalRect());
    EXPECT_EQ(a->transform()->WorldRect(), (Rect{120, 40, 50, 20}));  // 160 of line centred in 400
    EXPECT_EQ(b->transform()->WorldRect(), (Rect{180, 30, 100, 40}));

    GameObject* column = GameObject::Create("column");
    column->transform()->Place({0, 0}, {500, 0}, {200, 320});
    auto* v = column->AddComponent<engine::VerticalLayoutGroup>();
    v->spacing = 10;
    v->padding = {10, 10, 10, 10};
    v->childControlWidth = v->childControlHeight = true;
    GameObject* c = Box("c", {0, 0, 5, 5}, column);
    GameObject* d = Box("d", {0, 0, 5, 5}, column);
    // With both sizes controlled, the boxes' own 5 x 5 is ignored. Padding and one gap leave 320 -
    // 20 - 10 = 290 of height, 145 for each, and a width of 200 - 20 = 180; the second starts at
    // 10 + 145 + 10 = 165.
    v->ApplyLayout(column->transform()->LocalRect());
    EXPECT_EQ(c->transform()->WorldRect(), (Rect{510, 10, 180, 145}));
    EXPECT_EQ(d->transform()->WorldRect(), (Rect{510, 165, 180, 145}));
}

// ---------------------------------------------------------------- Animator and fades

struct Pose {
    // What the animations here can change, compared exactly and without tolerance, so that even a
    // small drift left after an animation fails.
    Vec2 scale, position;
    float alpha;
    bool operator==(const Pose&) const = default;
};

// An object without a canvas group reads as fully opaque.
Pose PoseOf(GameObject* o) {
    auto* g = o->GetComponent<engine::CanvasGroup>();
    return {o->transform()->localScale, o->transform()->anchoredPosition, g ? g->alpha() : 1.0f};
}

TEST_F(WidgetsTest, EachBuiltInStateMovesThenEndsExactlyAtRestWithin400ms) {
    for (const char* state : {"Pulse", "Shake", "FadeIn", "Pop"}) {
        SCOPED_TRACE(state);
        GameObject* card = Box(std::string("card") + state, {100, 100, 120, 160});
        card->AddComponent<engine::CanvasGroup>();
        auto* animator = card->AddComponent<engine::Animator>();
        // The rest pose must be the one the card has when a state is played. An animator that
        // remembered the pose from when it was added would bring the card back to (100, 100).
        card->transform()->SetAnchoredPosition({110, 130});  // moved after the animator woke
        const Pose rest = PoseOf(card);

        animator->Play(state);
        EXPECT_EQ(animator->CurrentState(), state);
        bool moved = false;
        int frames = 0;
        // The limit of 60 frames ends the loop if a state never finishes; the check below then
        // fails, as it allows 0.4 * 60 + 1 = 25.
        while (animator->IsPlaying() && frames < 60) {
            world.Step();
            ++frames;
            moved = moved || PoseOf(card) != rest;
        }
        // Without this a state that did nothing would pass, since it too ends at rest.
        EXPECT_TRUE(moved);
        EXPECT_LE(frames, 0.4 * 60 + 1);
        EXPECT_EQ(PoseOf(card), rest);
    }
}

TEST_F(WidgetsTest, AnimatorFreezesAtTimeScaleZeroAndRebindReturnsToRest) {
    GameObject* card = Box("card", {100, 100, 120, 160});
    auto* animator = card->AddComponent<engine::Animator>();
    const Pose rest = PoseOf(card);
    animator->Play("Pulse");
    world.Step(5);
    const Pose mid = PoseOf(card);
    // Makes sure the pose is truly away from rest; otherwise a frozen animation and a finished one
    // would look alike.
    ASSERT_GT(mid.scale.x, 1.0f);

    Time::timeScale = 0;  // a help layer opens
    world.Step();
    engine::Redraw::Clear();
    // Two seconds are far longer than the pulse lasts, so an animation running on unscaled time
    // would be over by now.
    world.StepSeconds(2.0f);
    EXPECT_EQ(PoseOf(card), mid);
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_FALSE(engine::Redraw::Requested()) << "a frozen pose needs no new frames";

    Time::timeScale = 1;
    // Restores the rest pose at once, with no step between the call and the check.
    animator->Rebind();
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(PoseOf(card), rest);
}

TEST_F(WidgetsTest, AnimatorKeepsAChangeMadeByOthersWhilePlaying) {
    GameObject* card = Box("card", {100, 100, 120, 160});
    auto* button = card->AddComponent<engine::Button>();
    auto* animator = card->AddComponent<engine::Animator>();
    button->AddListener([&] { animator->Play("Pulse"); });
    // Played on the press, before the button lets its pressed scale go.
    events().PointerDown(card->transform()->WorldRect().center());
    // Starting one state over another, on a card the button has already scaled, is where a wrong
    // rest pose could be picked up: whatever was taken as rest here would remain after the end.
    // The release then plays the pulse once more through the listener.
    animator->Play("Shake");
    animator->Play("Pulse");
    world.Step(3);
    events().PointerUp(card->transform()->WorldRect().center());
    world.StepSeconds(0.5f);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_FLOAT_EQ(card->transform()->localScale.x, 1);
    EXPECT_FLOAT_EQ(card->transform()->localScale.y, 1);
    EXPECT_EQ(card->transform()->anchoredPosition, (Vec2{100, 100}));
}

TEST_F(WidgetsTest, ASharedStatePlaysOnEveryAnimatorUnlessItHasItsOwn) {
    GameObject* before = Box("before", {100, 100, 120, 160});
    auto* early = before->AddComponent<engine::Animator>();
    engine::Animator::AddSharedState("TestNudge", engine::Animator::Shake());
    GameObject* after = Box("after", {300, 100, 120, 160});
    auto* late = after->AddComponent<engine::Animator>();
    GameObject* own = Box("own", {500, 100, 120, 160});
    auto* mine = own->AddComponent<engine::Animator>();
    mine->AddState("TestNudge", engine::Animator::Pulse());
    world.Step();

    // Shake shows in the position and Pulse in the scale, so the checks below can tell which of
    // the two ran under the same name.
    for (auto* animator : {early, late, mine}) animator->Play("TestNudge");
    world.Step(3);  // a fifth of the shake: well off its rest
    EXPECT_EQ(early->CurrentState(), "TestNudge") << "made before the state was shared";
    EXPECT_NE(before->transform()->anchoredPosition, (Vec2{100, 100}));
    EXPECT_NE(after->transform()->anchoredPosition, (Vec2{300, 100}));
    EXPECT_EQ(own->transform()->anchoredPosition, (Vec2{500, 100})) << "its own state, a pulse, wins";
    EXPECT_GT(own->transform()->localScale.x, 1.0f);
}

TEST_F(WidgetsTest, ACardInAGridStillShakes) {
    // Drawing is needed for the test to mean anything: each drawn frame lets the grid place its
    // child again, which would cancel the shake if the grid simply overwrote the position.
    world.EnableRendering();
    GameObject* board = GameObject::Create("board");
    board->transform()->Place({0, 0}, {0, 0}, {600, 200});
    auto* grid = board->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {150, 150};
    GameObject* card = Box("card", {0, 0, 10, 10}, board);
    auto* animator = card->AddComponent<engine::Animator>();
    // The first step moves the card from its own 10 x 10 box into its cell, and only then is the
    // cell's rectangle worth remembering.
    world.Step();
    const Rect cell = card->transform()->WorldRect();

    animator->Play("Shake");
    float widest = 0;
    for (int i = 0; i < 10; ++i) {
        world.Step();  // each frame draws, and the draw walks the grid
        widest = std::max(widest, std::abs(card->transform()->WorldRect().x - cell.x));
    }
    EXPECT_GT(widest, 2.0f);
    // Together with the ten frames above this makes almost half a second, more than the 0.4 s a
    // built-in state may take.
    world.StepSeconds(0.3f);
    EXPECT_EQ(card->transform()->WorldRect(), cell);
}

TEST_F(WidgetsTest, AnUnknownStateWarnsOnceAndChangesNothing) {
    const std::string logPath = ::testing::TempDir() + "animator_warning.log";
    // A log left by an earlier run could already hold the word that is counted below.
    std::remove(logPath.c_str());
    engine::Log::OpenFile(logPath);
    engine::Log::SetQuiet(true);
    GameObject* card = Box("card", {100, 100, 120, 160});
    auto* animator = card->AddComponent<engine::Animator>();
    animator->Play("Pop");
    animator->Play("Bounce");
    animator->Play("Bounce");
    engine::Log::SetQuiet(false);
    // Closed before it is read, so that the whole log is in the file. Quiet mode does not keep the
    // warning out of it.
    engine::Log::CloseFile();

    EXPECT_EQ(animator->CurrentState(), "Pop");
    std::ifstream in(logPath);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    EXPECT_NE(text.find("Bounce"), std::string::npos);
    // First and last occurrence being the same means there is just one. Both would also be equal
    // if there were none, which the check before this rules out.
    EXPECT_EQ(text.find("Bounce"), text.rfind("Bounce")) << text;
    std::remove(logPath.c_str());
}

TEST_F(WidgetsTest, FadeInOnEnableFadesEachActivationInScaledTime) {
    GameObject* layer = GameObject::Create("loadingLayer");
    // Inactive before the component is added, so that the first activation is the one made below.
    layer->SetActive(false);
    layer->AddComponent<engine::FadeInOnEnable>();

    layer->SetActive(true);
    auto* group = layer->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // Already transparent before any step, so no frame can show the layer at full strength first.
    // The group was not added here; the fade brings its own.
    EXPECT_EQ(group->alpha(), 0);
    world.Step(6);  // 0.1 s: part way, ease-out already past the middle
    EXPECT_GT(group->alpha(), 0.5f);
    EXPECT_LT(group->alpha(), 1.0f);
    world.StepSeconds(0.15f);
    EXPECT_EQ(group->alpha(), 1);

    layer->SetActive(false);
    // Stopped before the second activation: the alpha must drop from 1 back to 0 at once and stay
    // there for a whole second, then finish within 0.25 s when time runs again.
    Time::timeScale = 0;
    layer->SetActive(true);
    world.StepSeconds(1.0f);
    EXPECT_EQ(group->alpha(), 0);
    Time::timeScale = 1;
    world.StepSeconds(0.25f);
    EXPECT_EQ(group->alpha(), 1);
}

}  // namespace
