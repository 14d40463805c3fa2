#pragma once
// Building blocks of every screen and game template, so that all of them share one look:
// cards, buttons, labels, icons, the countdown bar and the loading cover.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Image;
class RawImage;
class Text;
class Toggle;
}  // namespace engine

namespace game::ui {

using engine::GameObject;
using engine::Vec2;

// Anchors that read like the layout they make.
inline constexpr Vec2 kTopLeft{0, 0}, kTop{0.5f, 0}, kTopRight{1, 0}, kLeft{0, 0.5f}, kCenter{0.5f, 0.5f},
    kRight{1, 0.5f}, kBottomLeft{0, 1}, kBottom{0.5f, 1}, kBottomRight{1, 1};

// An empty object placed at anchor + position with a size.
GameObject* Node(GameObject* parent, const std::string& name, Vec2 anchor = kCenter, Vec2 position = {}, Vec2 size = {100, 100});
// An empty object filling its parent (with margins).
GameObject* Fill(GameObject* parent, const std::string& name, float margin = 0);

// A white card with rounded corners and a soft shadow.
engine::RawImage* Card(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);
// A plain or rounded coloured rectangle.
engine::Image* Box(GameObject* parent, const std::string& name, engine::Color color, float radius, Vec2 anchor,
                   Vec2 position, Vec2 size);
// A full-screen dimming layer that takes every tap below the dialogs shown over it.
engine::Image* Scrim(GameObject* parent, const std::string& name);

engine::Text* Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize, engine::Color color,
                    engine::TextAlign align, Vec2 anchor, Vec2 position, Vec2 size,
                    engine::FontWeight weight = engine::FontWeight::Regular);
// A picture that keeps its aspect and takes no taps (a card's face, a sample).
engine::Image* Picture(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);
engine::Image* Icon(GameObject* parent, const std::string& name, const std::string& icon, engine::Color color, Vec2 anchor,
                    Vec2 position, float size);

enum class ButtonStyle { Primary, Secondary, Quiet };
// A rounded button with a label child named "Text" (and an optional icon child "Icon").
engine::Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label, ButtonStyle style,
                           Vec2 anchor, Vec2 position, Vec2 size, const std::string& icon = "");
// A round icon-only button.
engine::Button* IconButton(GameObject* parent, const std::string& name, const std::string& icon, ButtonStyle style,
                           Vec2 anchor, Vec2 position, float size);

// An on/off switch, 88 x 44: a grey track with its knob on the left, and the primary face
// (the toggle's "Checkmark") with its knob on the right while it is on.
engine::Toggle* Switch(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position);

// The countdown bar: a rounded track and a filled image that drains and changes colour
// (primary, then accent below a third, then red in the last sixth).
engine::Image* CountdownBar(GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size);
// The cover shown while a game or a repetition is being prepared; fades in when shown.
GameObject* LoadingLayer(GameObject* parent, const std::string& name, bool opaque);

}  // namespace game::ui
