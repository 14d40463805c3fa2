#pragma once
// The small live board on a help card: while the card shows, the game it explains is built
// in it from a fixed seed and drawn small, so the player sees the board before playing it;
// it goes when the card closes. It takes no taps and runs no clock.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class HelpPreview : public engine::Component {
public:
    // The board is laid out as on a 16:9 window, then scaled to the preview's width.
    static constexpr float kBoardWidth = 1280, kBoardHeight = 720;

    // The catalogue game shown; -1 for none. Shown again at once when the card is open.
    void Show(int gameIndex);
    int game() const { return game_; }

protected:
    void OnEnable() override { Build(); }
    void OnDisable() override { Clear(); }

private:
    void Build();
    void Clear();
    int game_ = -1;
    engine::Ref<engine::GameObject> board_;
};

}  // namespace game
