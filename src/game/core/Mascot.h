#pragma once
// The mascot on a screen: a small figure in a box of its own that changes its mood and
// moves a little when something happens (a greeting, a right answer, a miss, a new best).
// Its motions are in game time, so a help layer at time scale 0 holds it still; they only
// move the figure inside its box (the box is taller than the figure for the hop), never
// scale or turn it, so the picture is made once per mood and size. It takes no presses,
// and between motions it changes nothing, so an idle screen draws nothing new for it.
//
// The screens that host it decide where it stands (MascotPlacement) and hide it when the
// player turned it off (Enabled).
#include <string>
#include <vector>

#include "content/mascot/MascotDrawing.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class Mascot : public engine::Component {
public:
    using Mood = content::MascotMood;
    // The longest motion (a greeting's or a new best's bounce), and an answer's.
    static constexpr float kBounceSeconds = 0.4f;
    static constexpr float kFeedbackSeconds = 0.25f;
    // How long a mood stays after its motion before the figure is calm again.
    static constexpr float kHoldSeconds = 1.2f;

    // A mascot whose figure is `width` wide, its box (MascotPlacement::BoxSize) placed at
    // anchor + position with the anchor as its pivot; calm and shown.
    static Mascot* Create(engine::GameObject* parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                          float width);

    // Shows the mood at once and starts its motion; `hold` seconds after the motion the
    // figure is calm again (a hold below 0 keeps the mood until the next call).
    void Play(Mood mood, float hold = kHoldSeconds);
    void React(bool right) { Play(right ? Mood::Happy : Mood::Encouraging); }
    Mood mood() const { return mood_; }
    // Whether the figure is off its rest place.
    bool Moving() const { return elapsed_ < motion_; }
    void FaceLeft(bool left);
    bool FacingLeft() const { return facingLeft_; }
    // Moves and sizes the box to `box` (canvas units, its height BoxSize's).
    void MoveTo(const engine::Rect& box);
    engine::Rect Box() const;
    engine::Image* figure() const { return figure_; }

    // Appends the rectangles under root that a mascot must keep clear of: everything
    // shown there (but a backdrop that fills the screen) and everything that takes
    // presses, with the reach of a turned picture; nothing under skip.
    static void CollectTaken(engine::GameObject* root, const engine::GameObject* skip, std::vector<engine::Rect>& out);

    // Whether the player keeps the mascot (the menu's switch; stored as "SHOW_MASCOT").
    static bool Enabled();
    static void SetEnabled(bool on);

protected:
    void Update() override;

private:
    // The figure's rest place in its box, and where the motion has it now.
    void PlaceFigure(float offset);
    // The mood's picture at the size the figure is shown at (made when first asked).
    void ShowPicture();
    float Offset() const;

    engine::Image* figure_ = nullptr;
    float width_ = 100;
    Mood mood_ = Mood::Idle;
    bool facingLeft_ = false;
    float motion_ = 0, elapsed_ = 0, hold_ = 0;
    float placedOffset_ = 0;
    std::string shownPath_;
};

}  // namespace game
