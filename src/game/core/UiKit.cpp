/*
 * Builds the shared interface pieces as trees of game objects, and places them. The makers create
 * an object through Node or Fill, add the engine components and colour them from the palette; the
 * Put functions only move and resize what exists, so a screen can call them again whenever its
 * frame is arranged. The two sides meet through child names such as "Icon", "Text" and
 * "Checkmark", which the placing code looks up. Offsets grow downwards, so a distance up from the
 * bottom edge is passed as a negative y.
 */
#include "game/core/UiKit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Redraw.h"
#include "engine/core/Time.h"
#include "engine/fx/Tween.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FillsWindow.h"
#include "engine/ui/ScreenFrame.h"
#include "engine/ui/SharedTextSize.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/core/Palette.h"
#include "game/core/LocalizationText.h"

namespace game::ui {
namespace {

// Colours the countdown bar by what is left of it.
class CountdownColour : public engine::Component {
public:
    // Must be set as soon as the component is added, as CountdownBar does: Update uses it without
    // a null test.
    engine::Image* bar = nullptr;

protected:
    void Update() override {
        float f = bar->fillAmount();
        // Both limits belong to the more urgent colour: half left shows the primary, exactly a
        // third or a quarter the accent, a sixth or less the wrong colour.
        bar->SetColor(f > 1.0f / 3.0f ? palette::primary : f > 1.0f / 6.0f ? palette::accent : palette::wrong);
    }
};

// Turns the loading spinner, in game time.
class Spin : public engine::Component {
protected:
    void Update() override {
        if (engine::Time::deltaTime <= 0) return;
        // One turn a second. The remainder keeps the angle below 360, so it doesn't grow and lose
        // precision while a long load runs.
        transform()->SetRotation(std::fmod(transform()->localRotation + 360.0f * engine::Time::deltaTime, 360.0f));
    }
};

}  // namespace

GameObject* Node(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->Place(anchor, position, size);
    return o;
}

GameObject* Fill(GameObject* parent, const std::string& name, float margin) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->Stretch(margin, margin, margin, margin);
    return o;
}

// An object has one ScreenFrame, so a second call replaces the earlier callback instead of adding
// to it. The callback is kept after this returns: whatever it captures must live as long as the
// frame can still be arranged, and a local variable must not be captured by reference.
engine::ScreenFrame* Frame(GameObject* object, std::function<void(const engine::ScreenFrame&)> arrange) {
    auto* frame = object->GetComponent<engine::ScreenFrame>();
    if (!frame) frame = object->AddComponent<engine::ScreenFrame>();
    frame->onArrange = std::move(arrange);
    frame->Arrange();
    return frame;
}

void Put(GameObject* object, Vec2 anchor, Vec2 position, Vec2 size) {
    // A null object is skipped, so one arrangement can serve screens that lack some of the pieces.
    if (object) object->transform()->Place(anchor, position, size);
}

// Centres the card in the room between the bar's bottom at 136 and a margin of 24, and shrinks its
// height to that room if need be. In a frame 800 high the room is 640: a card of 500 starts at 136
// + 70 = 206, one of 700 is cut to 640 and starts at 136. The width is not limited. The height
// returned is the one really given, which the card's contents have to be laid out by.
float PutUnderTopBar(GameObject* card, const engine::ScreenFrame& frame, Vec2 size) {
    constexpr float kBarBottom = 56 + 64 + 16, kMargin = 24;
    const float room = frame.size().y - kBarBottom - kMargin;
    const float height = std::min(size.y, room);
    Put(card, kTop, {0, kBarBottom + (room - height) / 2}, {size.x, height});
    return height;
}

engine::RawImage* Card(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* o = Node(parent, name, anchor, position, size);
    auto* face = o->AddComponent<engine::RawImage>();
    face->SetColor(palette::card);
    face->cornerRadius = palette::cardRadius;
    face->shadowAlpha = palette::cardShadow;
    return face;
}

engine::Image* Box(GameObject* parent, const std::string& name, engine::Color color, float radius, Vec2 anchor,
                   Vec2 position, Vec2 size) {
    GameObject* o = Node(parent, name, anchor, position, size);
    auto* image = o->AddComponent<engine::Image>();
    image->SetColor(color);
    image->cornerRadius = radius;
    return image;
}

engine::Image* Scrim(GameObject* parent, const std::string& name) {
    GameObject* o = Fill(parent, name);
    o->AddComponent<engine::FillsWindow>();
    auto* image = o->AddComponent<engine::Image>();
    image->SetColor(palette::scrim);
    return image;
}

engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize, engine::Color color,
                    engine::TextAlign align, Vec2 anchor, Vec2 position, Vec2 size, engine::FontWeight weight) {
    GameObject* o = Node(parent, name, anchor, position, size);
    auto* label = o->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->SetColor(color);
    label->alignment = align;
    label->weight = weight;
    label->bestFit = true;
    // The smallest size is half the wanted one but not below 10: 44 may shrink to 22, while 18
    // stops at 10 rather than 9.
    label->minSize = std::max(10, fontSize / 2);
    return label;
}

engine::Image* Picture(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* image = Node(parent, name, anchor, position, size)->AddComponent<engine::Image>();
    image->preserveAspect = true;
    // A picture takes no pointer hits, so an icon lying on a button doesn't catch the press meant
    // for the button.
    image->raycastTarget = false;
    return image;
}

engine::Image* Icon(GameObject* parent, const std::string& name, const std::string& icon, engine::Color color, Vec2 anchor,
                    Vec2 position, float size) {
    engine::Image* image = Picture(parent, name, anchor, position, {size, size});
    image->SetSprite(engine::Resources::LoadPicture("icon/" + icon));
    image->SetColor(color);
    return image;
}

// The children's names are a contract: PutButton finds "Icon" and "Text" to lay them out, and
// SameTextSize finds "Text". The label's font size is chosen here from the first height; a later
// PutButton with another height leaves it alone.
engine::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label, ButtonStyle style,
                           Vec2 anchor, Vec2 position, Vec2 size, const std::string& icon) {
    GameObject* o = Node(parent, name, anchor, position, size);
    auto* face = o->AddComponent<engine::RawImage>();
    face->cornerRadius = palette::buttonRadius;
    engine::Color ink = palette::primary;
    switch (style) {
        case ButtonStyle::Primary:
            face->SetColor(palette::primary);
            face->shadowAlpha = 0.14f;
            ink = engine::Color::White();
            break;
        case ButtonStyle::Secondary:
            face->SetColor(palette::card);
            face->shadowAlpha = 0.12f;
            break;
        case ButtonStyle::Quiet:
            face->SetColor(palette::primarySoft);
            ink = palette::primaryDeep;
            break;
    }
    auto* button = o->AddComponent<engine::Button>();
    button->targetGraphic = face;
    // This place and size are provisional; PutButton at the end works out the real ones, after the
    // text exists too.
    if (!icon.empty()) Icon(o, "Icon", icon, ink, kLeft, {0, 0}, 36);
    GameObject* textObject = GameObject::Create("Text", o);
    auto* text = textObject->AddComponent<engine::Text>();
    text->SetText(label);
    text->fontSize = size.y >= 60 ? palette::type::body : palette::type::small;
    text->weight = engine::FontWeight::Bold;
    text->SetColor(ink);
    text->alignment = engine::TextAlign::MiddleCenter;
    text->bestFit = true;
    text->minSize = 12;
    PutButton(o, anchor, position, size);
    return button;
}

// Places a button and lays out its insides again for the new size. At 300 by 64 the icon is 32
// wide and starts at 20, so the text starts at 20 + 32 + 16 = 68; at 200 by 64 the icon is 28,
// starts at 14, and the text starts at 50. Without an icon the text starts at 16.
void PutButton(GameObject* button, Vec2 anchor, Vec2 position, Vec2 size, bool withIcon) {
    if (!button) return;
    button->transform()->Place(anchor, position, size);
    GameObject* icon = button->Find("Icon");
    if (icon) icon->SetActive(withIcon);
    // Forgetting the hidden icon lets the text have its room; otherwise the label would stay
    // pushed to the right.
    if (!withIcon) icon = nullptr;
    GameObject* text = button->Find("Text");
    // A narrow button (two side by side on a phone) keeps its icon small and near the edge.
    const bool narrow = size.x < 260;
    const float iconSize = narrow ? std::min(size.y * 0.45f, 28.0f) : std::min(size.y * 0.5f, 36.0f);
    const float iconLeft = narrow ? 14 : 20;
    float textLeft = 16;
    if (icon) {
        icon->transform()->Place(kLeft, {iconLeft + iconSize * 0.5f, 0}, {iconSize, iconSize});
        // The x given to Place is the icon's middle, its left edge plus half its size, so the
        // pivot has to be the centre.
        icon->transform()->pivot = {0.5f, 0.5f};
        textLeft = iconLeft + iconSize + (narrow ? 8 : 16);
    }
    // Two lines of the small size fit, in every script (Arabic's lines are the tallest).
    if (text) text->transform()->Stretch(textLeft, 3, narrow ? 10 : 16, 3);
}

// Shares the width equally after taking out the gaps. Two buttons in 616 with a gap of 16 are 300
// wide each, centred at -158 and 158. A null entry keeps its slot, leaving a hole in the row.
void ButtonRow(const std::vector<GameObject*>& buttons, float fromBottom, float width, float height, float gap) {
    const float n = static_cast<float>(buttons.size());
    if (n == 0) return;
    const float each = (width - gap * (n - 1)) / n;
    for (size_t i = 0; i < buttons.size(); ++i) {
        const float x = -width / 2 + each / 2 + (each + gap) * static_cast<float>(i);
        PutButton(buttons[i], kBottom, {x, -fromBottom}, {each, height});
    }
}

void ButtonColumn(const std::vector<GameObject*>& buttons, float fromBottom, float width, float height, float gap) {
    const size_t n = buttons.size();
    for (size_t i = 0; i < n; ++i) {
        // The first button is the highest and the last sits at fromBottom. With three of height
        // 64, a gap of 12 and fromBottom 40, they stand 192, 116 and 40 above the bottom edge.
        const float up = fromBottom + (height + gap) * static_cast<float>(n - 1 - i);
        PutButton(buttons[i], kBottom, {0, -up}, {width, height});
    }
}

void SameTextSize(GameObject* holder, std::initializer_list<GameObject*> labelsOrButtons) {
    auto* same = holder->AddComponent<engine::SharedTextSize>();
    for (GameObject* o : labelsOrButtons) {
        if (!o) continue;
        // A label carries its Text itself; a button carries it on the child named "Text", so that
        // is tried second.
        auto* text = o->GetComponent<engine::Text>();
        if (!text) {
            if (GameObject* label = o->Find("Text")) text = label->GetComponent<engine::Text>();
        }
        same->Add(text);
    }
}

// A corner radius of half the size makes the button round. It has no "Text" child and its icon is
// centred; PutButton would move that icon to the left edge, so it isn't the function to place this
// button with.
engine::Button* IconButton(GameObject* parent, const std::string& name, const std::string& icon, ButtonStyle style,
                           Vec2 anchor, Vec2 position, float size) {
    GameObject* o = Node(parent, name, anchor, position, {size, size});
    auto* face = o->AddComponent<engine::RawImage>();
    face->cornerRadius = size * 0.5f;
    engine::Color ink = style == ButtonStyle::Primary ? engine::Color::White() : palette::primary;
    face->SetColor(style == ButtonStyle::Primary ? palette::primary : style == ButtonStyle::Secondary ? palette::card : palette::primarySoft);
    face->shadowAlpha = style == ButtonStyle::Quiet ? 0.0f : 0.12f;
    auto* button = o->AddComponent<engine::Button>();
    button->targetGraphic = face;
    Icon(o, "Icon", icon, ink, kCenter, {0, 0}, size * 0.55f);
    return button;
}

// The off look is the grey track with its left knob; the on look is the "Checkmark" layer, which
// covers the whole track and holds the right knob, and is handed to the toggle as its graphic.
// None of the parts above the track take pointer hits, so a press lands on the track, where the
// Toggle is.
engine::Toggle* Switch(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position) {
    GameObject* track = Node(parent, name, anchor, position, {88, 44});
    auto* trackFace = track->AddComponent<engine::RawImage>();
    trackFace->SetColor(engine::Color::Hex(0xD5D8E8));
    Box(track, "knobOff", palette::card, 18, kLeft, {4, 0}, {36, 36})->raycastTarget = false;
    GameObject* on = Fill(track, "Checkmark");
    auto* onFace = on->AddComponent<engine::Image>();
    onFace->SetColor(palette::primary);
    onFace->raycastTarget = false;
    Box(on, "knobOn", palette::card, 18, kRight, {-4, 0}, {36, 36})->raycastTarget = false;
    auto* toggle = track->AddComponent<engine::Toggle>();
    toggle->graphic = on;
    // Replaces the provisional knob sizes above: at height 44 the inset is 4.4 and the knob 35.2.
    PutSwitch(toggle, anchor, position, 44);
    return toggle;
}

// The knobs run the track's whole length, a tenth of its height from either end.
void PutSwitch(engine::Toggle* toggle, Vec2 anchor, Vec2 position, float height) {
    // Works only on a toggle built by Switch: the track's face and the three named children are
    // used without a null test. Both knobs and both radii follow the height, so a switch can be
    // resized by calling this again.
    GameObject* track = toggle->gameObject();
    Put(track, anchor, position, {2 * height, height});
    const float inset = height * 0.1f, knob = height - 2 * inset;
    track->GetComponent<engine::RawImage>()->cornerRadius = height / 2;
    GameObject* on = track->Find("Checkmark");
    on->GetComponent<engine::Image>()->cornerRadius = height / 2;
    for (GameObject* k : {track->Find("knobOff"), on->Find("knobOn")}) k->GetComponent<engine::Image>()->cornerRadius = knob / 2;
    Put(track->Find("knobOff"), kLeft, {inset, 0}, {knob, knob});
    Put(on->Find("knobOn"), kRight, {-inset, 0}, {knob, knob});
}

// Returns the fill, not the track: the caller drives its fillAmount. CountdownColour sets the
// fill's colour anew at each update, so a colour given from outside doesn't last.
engine::Image* CountdownBar(GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    engine::Image* track = Box(parent, "progressTrack", palette::primarySoft, size.y * 0.5f, anchor, position, size);
    track->raycastTarget = false;
    GameObject* fillObject = GameObject::Create("progress_bar", track->gameObject());
    fillObject->transform()->Stretch();
    auto* fill = fillObject->AddComponent<engine::Image>();
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->cornerRadius = size.y * 0.5f;
    fill->SetColor(palette::primary);
    fill->raycastTarget = false;
    fillObject->AddComponent<CountdownColour>()->bar = fill;
    return fill;
}

GameObject* LoadingLayer(GameObject* parent, const std::string& name, bool opaque) {
    GameObject* layer = Fill(parent, name);
    layer->AddComponent<engine::CanvasGroup>();
    layer->AddComponent<engine::FadeInOnEnable>();
    GameObject* coverObject = Fill(layer, "cover");
    // The cover is a child of its own because it alone is to fill the window; the spinner and
    // label stay placed by the layer.
    coverObject->AddComponent<engine::FillsWindow>();
    auto* cover = coverObject->AddComponent<engine::Image>();
    cover->SetColor(opaque ? palette::backgroundTop : engine::Color::Hex(0xF4F1FB, 0.92f));
    engine::Image* spinner = Icon(layer, "spinner", "spinner", palette::primary, kCenter, {0, -24}, 64);
    spinner->gameObject()->AddComponent<Spin>();
    engine::Text* label = Label(layer, "txtLoading", LocalizationText::GetText("txt_loading"), palette::type::body, palette::muted,
                                engine::TextAlign::MiddleCenter, kCenter, {0, 40}, {600, 40});
    // The same in both shapes, only narrower in portrait.
    Frame(layer, [label](const engine::ScreenFrame& frame) {
        // Leaves 24 on each side: a frame 390 wide gives a label of 342, and from 648 upwards it
        // keeps its full 600. The label is captured as a pointer by value, which stays usable
        // after this function returns.
        label->transform()->SetSize({std::min(600.0f, frame.size().x - 48), 40});
    });
    return layer;
}

}  // namespace game::ui
