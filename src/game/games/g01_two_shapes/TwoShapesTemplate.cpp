/*
 * Builds the object tree of the two-shapes game and hands its parts to the TwoShapesGame
 * controller. The target card and the empty board grid are made at once, while the cards come
 * later through the cardModel callback, when the card count and cell size are known. Presses on
 * those cards go back to the controller's OnCardPressed.
 */
#include "game/games/g01_two_shapes/TwoShapesTemplate.h"

#include "content/pictures/PictureSelection.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameTemplate.h"
#include "game/core/Palette.h"
#include "game/core/Sounds.h"
#include "game/games/g01_two_shapes/TwoShapesGame.h"

namespace game {

using namespace game::ui;

namespace {
// The picture inside a card leaves room for its frame, its badges and its turning corners.
constexpr float kPictureShare = 0.74f;
constexpr float kHardCell = 112;  // the grid's own cell, kept at the hardest level

engine::Image* SquarePicture(engine::GameObject* parent, const char* name, engine::Vec2 position, float side) {
    return Picture(parent, name, kCenter, position, {side, side});
}
}  // namespace

engine::GameObject* BuildTwoShapesTemplate(engine::GameObject* parent) {
    auto* game = BeginGameTemplate<TwoShapesGame>(parent, "G1_2Shapes");
    engine::GameObject* root = game->gameObject();
    game->touchSound = Sound("touch");
    game->cardPictures = content::PictureSelection::AllNames();

    engine::RawImage* target = Card(root, "cartaShapes", kCenter, {-370, 20}, {360, 210});
    game->targetCard = target->gameObject();
    // The controller finds the two pictures as children 0 and 1, so both must be added before the
    // divider. At 85 either side of the centre and 150 wide, they leave a 20-pixel gap for it.
    SquarePicture(game->targetCard, "0", {-85, 0}, 150);
    SquarePicture(game->targetCard, "1", {85, 0}, 150);
    Box(game->targetCard, "divider", palette::primarySoft, 2, kCenter, {0, 0}, {4, 150})->raycastTarget = false;

    engine::GameObject* board = Node(root, "board", kCenter, {190, 30}, {640, 600});
    auto* grid = board->AddComponent<engine::GridLayoutGroup>();
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Boards of 8, 12 and 16 cards fill 2, 3 and 4 whole rows.
    grid->constraintCount = 4;
    grid->cellSize = {kHardCell, kHardCell};
    grid->spacing = {12, 12};
    game->board = board;

    // The callback keeps a plain pointer to the controller and its own copy of cardIndex, so each
    // button reports its own card.
    game->cardModel = [game](engine::GameObject* parent, int cardIndex, float cell) {
        AnswerCardParts card = AnswerCard(parent, std::to_string(cardIndex), kTopLeft, {0, 0}, {cell, cell},
                                          [game, cardIndex] { game->OnCardPressed(cardIndex); });
        SquarePicture(card.face, kCardPicture, {0, 0}, cell * kPictureShare);
        return card.card;
    };
    FinishGameTemplate(*game);
    return root;
}

}  // namespace game
