/*
 * Lays out the same-picture screen: a sample card on the left, an empty grid on the right, and a
 * card model that the controller uses to fill the grid. Cards get their size when they are made,
 * since it depends on the difficulty, and each reports its index to the controller when pressed.
 */
#include "game/games/g10_same_picture/SamePictureTemplate.h"

#include "content/pictures/PictureSelection.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameTemplate.h"
#include "game/core/Sounds.h"
#include "game/games/g10_same_picture/SamePictureGame.h"

namespace game {

using namespace game::ui;

namespace {
// The picture inside a card leaves room for its frame and badges.
constexpr float kPictureShare = 0.78f;
}

engine::GameObject* BuildSamePictureTemplate(engine::GameObject* parent) {
    auto* game = BeginGameTemplate<SamePictureGame>(parent, "G10_SimpleShape");
    engine::GameObject* root = game->gameObject();
    game->touchSound = Sound("touch");
    game->cardPictures = content::PictureSelection::AllNames();

    engine::RawImage* sample = Card(root, "cartaShapes", kCenter, {-400, 20}, {250, 250});
    game->sampleCard = sample->gameObject();
    // Must be the sample card's first child, as the controller sets the sprite on child 0.
    auto* sampleImage = Node(game->sampleCard, "0", kCenter, {0, 0}, {200, 200})->AddComponent<engine::Image>();
    sampleImage->preserveAspect = true;
    sampleImage->raycastTarget = false;

    engine::GameObject* board = Node(root, "board", kCenter, {160, 30}, {720, 600});
    auto* grid = board->AddComponent<engine::GridLayoutGroup>();
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Column count and spacing are defaults that a difficulty's layout may replace.
    grid->constraintCount = 4;
    grid->spacing = {12, 12};
    game->board = board;

    // The picture scales with the cell: a 150 cell holds one of 117, a 90 cell one of 70.2. The
    // index is captured by value so each button answers for its own card.
    game->cardModel = [game](engine::GameObject* parent, int cardIndex, float cell) {
        AnswerCardParts card = AnswerCard(parent, std::to_string(cardIndex), kTopLeft, {0, 0}, {cell, cell},
                                          [game, cardIndex] { game->OnCardPressed(cardIndex); });
        const float side = cell * kPictureShare;
        Picture(card.face, kCardPicture, kCenter, {0, 0}, {side, side});
        return card.card;
    };
    FinishGameTemplate(*game);
    return root;
}

}  // namespace game
