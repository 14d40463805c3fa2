#pragma once
// The mascot of a mode screen. While a game is played it stands in a margin the game's
// layout leaves free (a bottom corner, else the middle of a side) and hides when there is
// none, rather than crowd the board; it reacts to every answer the mini-game base takes.
// While the help card is open it stands beside the card and points at it. Between games,
// under the mode's cover, it is away. It only looks: the games never know it is there.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class Mascot;
class MiniGame;

class ModeMascot : public engine::Component {
public:
    Mascot* mascot = nullptr;                     // a child of this object, shown and hidden here
    engine::GameObject* gameZone = nullptr;
    engine::GameObject* loadingLayer = nullptr;   // the mode's cover between games
    engine::GameObject* helpLayer = nullptr;      // may be absent (survival)
    engine::GameObject* helpCard = nullptr;
    engine::GameObject* chrome = nullptr;         // the top bar: back, help, the extra life

    // Figure widths, the larger first; a margin takes the largest that fits.
    static constexpr float kWidths[] = {112, 88};
    static constexpr float kEdge = 24;  // from the screen's edges
    static constexpr float kGap = 16;   // from the board and the buttons

    enum class Spot { Away, BesideHelp, BesideBoard };
    Spot spot() const { return spot_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void GoAway();
    void StandBesideHelp();
    void StandBesideBoard(const MiniGame* game);
    // Stands in the first free box and faces the middle of `towards`; false when none is free.
    bool StandInFirstFree(const std::vector<engine::Rect>& candidates, const std::vector<engine::Rect>& taken, engine::Vec2 towards);
    void OnAnswer(bool right);

    Spot spot_ = Spot::Away;
    int ticket_ = 0;
    const MiniGame* placedFor_ = nullptr;   // the game it stands beside
    const MiniGame* checkedFor_ = nullptr;  // the game whose board it last looked at
    engine::Vec2 canvasSeen_{};
    float sinceCheck_ = 0;
};

}  // namespace game
