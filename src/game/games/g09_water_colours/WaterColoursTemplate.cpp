/*
 * Builds the object tree of the water-colour game and wires it to its controller. The same tube
 * body serves twice: enlarged as the sample, and at normal size inside each pressable tube of the
 * board. The board starts empty, and the card model handed to the controller makes a tube on
 * request, its button reporting the tube's index back to the controller.
 */
#include "game/games/g09_water_colours/WaterColoursTemplate.h"

#include <string>

#include "engine/fx/Animator.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameTemplate.h"
#include "game/core/Palette.h"
#include "game/core/Sounds.h"
#include "game/games/g09_water_colours/WaterColoursGame.h"

namespace game {

using namespace game::ui;

namespace {

// A tube of ten bands under parent, `scale` times the board's tube (60 x 236): its bands
// "proveta/colors/1".."10" from the top, and the glass "proveta/recipient" over them.
engine::GameObject* TubeBody(engine::GameObject* parent, float scale) {
    // Bands are added before the glass, and siblings draw in order, so the glass ends up on top.
    engine::GameObject* tube = Node(parent, "proveta", kCenter, {0, 0}, {60 * scale, 236 * scale});
    engine::GameObject* bands = Fill(tube, "colors");
    constexpr float kTop = 20, kBand = 20.8f;
    for (int b = 1; b <= 10; ++b) {
        // Names run from 1 but child indices from 0. The half unit of extra height makes
        // neighbours overlap so no seam shows: at scale 1, band 10 starts at 20 + 9 * 20.8 = 207.2
        // and ends at 228.5, inside the 236 of the tube. The local kTop hides the anchor of that
        // name, hence ui::kTop.
        engine::GameObject* band =
            Node(bands, std::to_string(b), ui::kTop, {0, (kTop + (b - 1) * kBand) * scale}, {50 * scale, (kBand + 0.5f) * scale});
        auto* colour = band->AddComponent<engine::RawImage>();
        colour->raycastTarget = false;
        engine::GameObject* mark = Fill(band, "mark");
        mark->AddComponent<engine::Image>()->raycastTarget = false;
        // Stays hidden until a band is given a colour that has a pattern.
        mark->SetActive(false);
    }
    engine::GameObject* glass = Fill(tube, "recipient");
    auto* glassImage = glass->AddComponent<engine::Image>();
    glassImage->SetSprite(engine::Resources::LoadPicture("proveta/recipient"));
    glassImage->raycastTarget = false;
    // Returns the bands' parent, not the tube, because the controller reaches the sample's bands
    // through it.
    return bands;
}

// The card image on the root takes the presses; the pictures laid over it ignore raycasts so they
// can't swallow them.
engine::GameObject* Tube(engine::GameObject* board, int i, WaterColoursGame* game) {
    engine::GameObject* tube = engine::GameObject::Create("tubo" + std::to_string(i), board);
    tube->transform()->sizeDelta = {96, 270};
    auto* card = tube->AddComponent<engine::Image>();
    card->cornerRadius = 14;
    card->shadowAlpha = palette::cardShadow;
    auto* button = tube->AddComponent<engine::Button>();
    // The index is captured by value, so each button keeps its own; the controller is held as a
    // raw pointer and must outlive the button.
    button->AddListener([game, i] { game->OnCardPressed(i); });
    tube->AddComponent<engine::Animator>();
    TubeBody(tube, 1);
    // The pick's highlight: besides the tint, a ring round the card.
    engine::GameObject* ring = Fill(tube, "selectedMark", -5);
    auto* outline = ring->AddComponent<engine::RawImage>();
    outline->SetColor(palette::primary);
    outline->cornerRadius = 18;
    outline->outlineThickness = 4;
    outline->raycastTarget = false;
    ring->SetActive(false);
    // A picked tube is disabled: dimming its card would set it apart from its glass, which
    // takes the same tint, so the button dims only the ring.
    button->targetGraphic = outline;
    return tube;
}

}  // namespace

engine::GameObject* BuildWaterColoursTemplate(engine::GameObject* parent) {
    auto* game = BeginGameTemplate<WaterColoursGame>(parent, "G9_WaterColor");
    engine::GameObject* root = game->gameObject();
    game->touchSound = Sound("touch");

    engine::RawImage* sampleCard = Card(root, "muestra", kCenter, {-450, 40}, {170, 480});
    // At 1.7 the tube measures 102 x 401.2, which fits the 170 x 480 card.
    game->sampleBands = TubeBody(sampleCard->gameObject(), 1.7f);

    engine::GameObject* board = Node(root, "board", kCenter, {140, 40}, {880, 600});
    auto* grid = board->AddComponent<engine::GridLayoutGroup>();
    // Must match the size set in Tube. Two rows take 2 * 270 + 26 = 566 of the board's 600.
    grid->cellSize = {96, 270};
    grid->spacing = {22, 26};
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    game->board = board;
    // The cell size argument is ignored, since a tube has one fixed size at every difficulty.
    game->cardModel = [game](engine::GameObject* parentBoard, int i, float) { return Tube(parentBoard, i, game); };

    FinishGameTemplate(*game);
    return root;
}

}  // namespace game
