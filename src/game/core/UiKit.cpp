#include "game/core/UiKit.h"

#include "engine/core/Redraw.h"
#include "engine/core/Time.h"
#include "engine/fx/Tween.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/core/Palette.h"
#include "game/core/LocalizationText.h"

namespace game::ui {
namespace {

// Colours the countdown bar by what is left of it.
class CountdownColour : public engine::Component {
public:
    engine::Image* bar = nullptr;

protected:
    void Update() override {
        float f = bar->fillAmount();
        bar->SetColor(f > 1.0f / 3.0f ? palette::primary : f > 1.0f / 6.0f ? palette::accent : palette::wrong);
    }
};

// Turns the loading spinner, in game time.
class Spin : public engine::Component {
protected:
    void Update() override {
        if (engine::Time::deltaTime <= 0) return;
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
    label->minSize = std::max(10, fontSize / 2);
    return label;
}

engine::Image* Picture(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* image = Node(parent, name, anchor, position, size)->AddComponent<engine::Image>();
    image->preserveAspect = true;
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
            break;
    }
    auto* button = o->AddComponent<engine::Button>();
    button->targetGraphic = face;
    float iconSize = std::min(size.y * 0.5f, 36.0f);
    float textLeft = 16;
    if (!icon.empty()) {
        Icon(o, "Icon", icon, ink, kLeft, {20 + iconSize * 0.5f, 0}, iconSize);
        textLeft = 36 + iconSize;  // 16 units between the icon and its label
    }
    GameObject* textObject = GameObject::Create("Text", o);
    textObject->transform()->Stretch(textLeft, 6, 16, 6);
    auto* text = textObject->AddComponent<engine::Text>();
    text->SetText(label);
    text->fontSize = size.y >= 60 ? palette::type::body : palette::type::small;
    text->weight = engine::FontWeight::Bold;
    text->SetColor(ink);
    text->alignment = engine::TextAlign::MiddleCenter;
    text->bestFit = true;
    text->minSize = 12;
    return button;
}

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

engine::Toggle* Switch(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position) {
    GameObject* track = Node(parent, name, anchor, position, {88, 44});
    auto* trackFace = track->AddComponent<engine::RawImage>();
    trackFace->SetColor(engine::Color::Hex(0xD5D8E8));
    trackFace->cornerRadius = 22;
    Box(track, "knobOff", palette::card, 18, kLeft, {22, 0}, {36, 36})->raycastTarget = false;
    GameObject* on = Fill(track, "Checkmark");
    auto* onFace = on->AddComponent<engine::Image>();
    onFace->SetColor(palette::primary);
    onFace->cornerRadius = 22;
    onFace->raycastTarget = false;
    Box(on, "knobOn", palette::card, 18, kRight, {-22, 0}, {36, 36})->raycastTarget = false;
    auto* toggle = track->AddComponent<engine::Toggle>();
    toggle->graphic = on;
    return toggle;
}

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
    auto* cover = layer->AddComponent<engine::Image>();
    cover->SetColor(opaque ? palette::backgroundTop : engine::Color::Hex(0xF4F1FB, 0.92f));
    layer->AddComponent<engine::CanvasGroup>();
    layer->AddComponent<engine::FadeInOnEnable>();
    engine::Image* spinner = Icon(layer, "spinner", "spinner", palette::primary, kCenter, {0, -24}, 64);
    spinner->gameObject()->AddComponent<Spin>();
    Label(layer, "txtLoading", LocalizationText::GetText("txt_loading"), palette::type::body, palette::muted,
          engine::TextAlign::MiddleCenter, kCenter, {0, 40}, {600, 40});
    return layer;
}

}  // namespace game::ui
