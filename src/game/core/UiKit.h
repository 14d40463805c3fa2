#pragma once
// Building blocks of every screen and game template, so that all of them share one look:
// cards, buttons, labels, icons, the countdown bar and the loading cover.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Image;
class RawImage;
class ScreenFrame;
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

// Lays a screen or layer out in its own frame (engine::ScreenFrame: the landscape or the
// portrait reference over the safe area); arrange places its parts for the frame's shape,
// now and whenever the window changes shape.
engine::ScreenFrame* Frame(GameObject* object, std::function<void(const engine::ScreenFrame&)> arrange);
// Places an object as Node does (anchor = pivot = the given point).
void Put(GameObject* object, Vec2 anchor, Vec2 position, Vec2 size);

// On a phone, a layer's card that a mode's top bar stays above: centred in the frame
// below the bar's back and help buttons (64 high, 56 from the top), no taller than that
// room. Returns the height it got.
float PutUnderTopBar(GameObject* card, const engine::ScreenFrame& frame, Vec2 size);

// A white card with rounded corners and a soft shadow.
engine::RawImage* Card(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);
// A plain or rounded coloured rectangle.
engine::Image* Box(GameObject* parent, const std::string& name, engine::Color color, float radius, Vec2 anchor,
                   Vec2 position, Vec2 size);
// A dimming layer over the whole window (past a frame's safe area too) that takes every tap
// below the dialogs shown over it.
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
// Places a button made by MakeButton and fits its icon and label to the new size: a narrow
// button keeps a smaller icon closer to its edge, so that the label keeps its room; without
// its icon (withIcon false) the label has the whole button.
void PutButton(GameObject* button, Vec2 anchor, Vec2 position, Vec2 size, bool withIcon = true);
// Buttons side by side, centred on the parent, `width` wide together with `gap` between
// them, their bottom `fromBottom` above the parent's bottom.
void ButtonRow(const std::vector<GameObject*>& buttons, float fromBottom, float width, float height, float gap = 16);
// Buttons one above the other, the first on top, the last `fromBottom` above the bottom.
void ButtonColumn(const std::vector<GameObject*>& buttons, float fromBottom, float width, float height, float gap = 12);
// Labels that stand in one row set at one size (engine::SharedTextSize), held by holder.
void SameTextSize(GameObject* holder, std::initializer_list<GameObject*> labelsOrButtons);
// A round icon-only button.
engine::Button* IconButton(GameObject* parent, const std::string& name, const std::string& icon, ButtonStyle style,
                           Vec2 anchor, Vec2 position, float size);

// An on/off switch, 88 x 44: a grey track with its knob on the left, and the primary face
// (the toggle's "Checkmark") with its knob on the right while it is on.
engine::Toggle* Switch(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 position);
// Places a switch made by Switch at a height (twice as wide), its knobs sized with it: on
// a phone a switch is made thumb-high.
void PutSwitch(engine::Toggle* toggle, Vec2 anchor, Vec2 position, float height);

// The countdown bar: a rounded track and a filled image that drains and changes colour
// (primary, then accent below a third, then red in the last sixth).
engine::Image* CountdownBar(GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size);
// The cover shown while a game or a repetition is being prepared; fades in when shown.
GameObject* LoadingLayer(GameObject* parent, const std::string& name, bool opaque);

}  // namespace game::ui
