/*
 * Builds the object tree of the most-frequent-digit game and connects it to its controller. All
 * the cells the largest panel needs are made here, hidden and without digits; the controller later
 * shows as many as the difficulty asks for. The child names matter, because the controller finds
 * the digit images and the button labels by name.
 */
#include "game/games/g03_most_frequent_number/MostFrequentNumberTemplate.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameTemplate.h"
#include "game/core/Palette.h"
#include "game/core/Sounds.h"
#include "game/games/g03_most_frequent_number/MostFrequentNumberGame.h"

namespace game {

using namespace game::ui;

namespace {
// Matches the total of the hardest layout, and MissingParts asks for the same number.
constexpr int kCells = 54;
constexpr float kHardCell = 80;  // the grid's own cell, kept at the hardest level
}  // namespace

engine::GameObject* BuildMostFrequentNumberTemplate(engine::GameObject* parent) {
    auto* game = BeginGameTemplate<MostFrequentNumberGame>(parent, "G3_Numbers");
    engine::GameObject* root = game->gameObject();
    game->touchSound = Sound("touch");

    engine::Image* back = Box(root, "panel", NumberRules::kPanelColour, palette::cardRadius, kCenter, {-115, 35}, {820, 590});
    back->shadowAlpha = palette::cardShadow;
    back->raycastTarget = false;
    engine::GameObject* panel = Fill(back->gameObject(), "panelNumeros", 8);
    auto* grid = panel->AddComponent<engine::GridLayoutGroup>();
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    grid->cellSize = {kHardCell, kHardCell};
    // Nine 80-pixel cells with eight gaps take 784 of the box's 820, and six rows take 520 of its
    // 590.
    grid->spacing = {8, 8};
    for (int p = 0; p < kCells; ++p) {
        engine::GameObject* cell = Node(panel, std::to_string(p), kTopLeft, {0, 0}, {kHardCell, kHardCell});
        auto* digit = Node(cell, "txt", kCenter, {0, 0}, {40, 60})->AddComponent<engine::Image>();
        digit->preserveAspect = true;
        digit->raycastTarget = false;
        // Stays hidden until BuildBoard gives the cell a digit.
        cell->SetActive(false);
    }
    game->numberPanel = panel;

    engine::GameObject* options = Node(root, "buttons", kCenter, {470, 35}, {220, 560});
    for (int k = 0; k < NumberRules::kOptions; ++k) {
        // Option 2 sits at the centre and the others at steps of 108, from -216 to 216, which
        // leaves 16 between cards 92 high.
        AnswerCardParts button = AnswerCard(options, "option" + std::to_string(k), kCenter, {0, (k - 2) * 108.0f}, {200, 92},
                                            [game, k] { game->OnOptionPressed(k); });
        button.face->GetComponent<engine::RawImage>()->SetColor(NumberRules::kPanelColour);
        Label(button.face, "txt", "", 60, engine::Color::White(), engine::TextAlign::MiddleCenter, kCenter, {0, 0},
              {180, 80}, engine::FontWeight::Bold);
        // Stored at the same index the press reports, so OnOptionPressed looks up the button that
        // was tapped.
        game->buttons[k] = button.card;
    }
    FinishGameTemplate(*game);
    return root;
}

}  // namespace game
