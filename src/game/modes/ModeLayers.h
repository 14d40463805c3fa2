#pragma once
// The layers the mode scenes share: the help layer that explains a game before it starts,
// the exit button in the top bar, and a board built under the loading cover.
#include <functional>

#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Text;
}

namespace game {

class HelpPreview;
class ModeMascot;

// The help card's text box: its width, and the smallest size its text takes before wrapping.
inline constexpr float kHelpTextWidth = 460;
inline constexpr float kHelpPreviewWidth = 400;
inline constexpr int kHelpTextFloor = 22;

struct HelpLayer {
    engine::GameObject* layer = nullptr;
    engine::GameObject* card = nullptr;
    engine::Image* icon = nullptr;       // the game's icon
    HelpPreview* preview = nullptr;      // its board, drawn small
    engine::Text* title = nullptr;
    engine::Text* text = nullptr;
    engine::Text* noShowLabel = nullptr;  // nullptr when the layer has no such button
};

// A scrim with a card: the game's icon and name, its board drawn small, its help text, a
// play button and (when onNoShow is given) the do-not-show-again button.
HelpLayer BuildHelpLayer(engine::GameObject* parent, std::function<void()> onClose, std::function<void()> onNoShow);

// Puts the game's icon and live board on the help card (the modes set its title and text).
void ShowGameInHelp(const HelpLayer& help, int gameIndex);
void ShowGameInHelp(engine::GameObject* helpLayer, int gameIndex);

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
