/*
 * Builds the object tree of the picture slice game and hands its parts to the controller. The
 * sample card and the empty board are made at once, while the answer cards are only described, by
 * a function the controller can call with a board, an index and a side. A press on such a card
 * goes back to the controller with that index.
 */
#include "game/games/g08_picture_slice/PictureSliceTemplate.h"

#include <string>

#include "content/pictures/PictureSelection.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameTemplate.h"
#include "game/core/Palette.h"
#include "game/core/Sounds.h"
#include "game/games/g08_picture_slice/PictureSliceGame.h"

namespace game {

using namespace game::ui;

engine::GameObject* BuildPictureSliceTemplate(engine::GameObject* parent) {
    auto* game = BeginGameTemplate<PictureSliceGame>(parent, "G8_Slice");
    engine::GameObject* root = game->gameObject();
    game->touchSound = Sound("touch");
    game->cardPictures = content::PictureSelection::AllNames();

    engine::RawImage* sampleCard = Card(root, "cartaShapes", kCenter, {-410, 30}, {320, 320});
    game->sampleCard = sampleCard->gameObject();
    // A picture reads the same way in every language: the cut is not mirrored.
    game->sampleCard->transform()->keepLeftToRight = true;
    // The slice has no picture or cut of its own here, only the Filled type that lets part of an
    // image show.
    engine::GameObject* slice = Node(game->sampleCard, "0", kCenter, {0, 0}, {270, 270});
    auto* sliceImage = slice->AddComponent<engine::Image>();
    sliceImage->type = engine::Image::Type::Filled;
    sliceImage->preserveAspect = true;
    sliceImage->raycastTarget = false;

    engine::GameObject* board = Node(root, "board", kCenter, {190, 30}, {720, 620});
    auto* grid = board->AddComponent<engine::GridLayoutGroup>();
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    game->board = board;
    // Both lambdas copy the game pointer, and the inner one copies i as well, because a press
    // comes long after this call has returned.
    game->cardModel = [game](engine::GameObject* parentBoard, int i, float side) {
        AnswerCardParts card = AnswerCard(parentBoard, "carta" + std::to_string(i), kCenter, {0, 0}, {side, side},
                                          [game, i] { game->OnCardPressed(i); });
        // The picture keeps 15 units of card free on each side: a side of 135 gives 105.
        engine::GameObject* picture = Node(card.face, kCardPicture, kCenter, {0, 0}, {side - 30, side - 30});
        auto* image = picture->AddComponent<engine::Image>();
        image->preserveAspect = true;
        image->raycastTarget = false;
        return card.card;
    };

    FinishGameTemplate(*game);
    return root;
}

}  // namespace game
