#pragma once
// The layers the mode scenes share: the help layer that explains a game before it starts,
// the exit button in the top bar, and a board built under the loading cover.
#include <functional>

#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

namespace game {

class ModeMascot;

struct HelpLayer {
    engine::GameObject* layer = nullptr;
    engine::GameObject* card = nullptr;
    engine::Text* title = nullptr;
    engine::Text* text = nullptr;
    engine::Text* noShowLabel = nullptr;  // nullptr when the layer has no such button
};

// A scrim with a card: the game's name, its help text, a play button and (when onNoShow
// is given) the do-not-show-again button.
HelpLayer BuildHelpLayer(engine::GameObject* parent, std::function<void()> onClose, std::function<void()> onNoShow);

// The round back button at the top left that leaves the mode for the main menu.
engine::GameObject* BuildExitButton(engine::GameObject* parent, bool showInterstitial);

// The mascot's host, drawn over the board and the help layer and under the top bar (build
// it between them and set its chrome to the top bar). help may be nullptr.
ModeMascot* BuildModeMascot(engine::GameObject* parent, engine::GameObject* zone, engine::GameObject* cover, const HelpLayer* help);

// Builds catalogue game `index` into zone while the mode's loading cover shows. Its
// pictures, shapes and labels are made in the cover's time, so the frame that uncovers
// the board only copies them.
void BuildGameUnderCover(int index, engine::GameObject* zone, engine::GameObject* cover);

}  // namespace game
