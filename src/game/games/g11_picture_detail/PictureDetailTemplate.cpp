/*
 * Builds the node tree of the picture-detail game and hands its parts to the controller: the
 * sample card with picture and markers, the board with its grid, and a function that makes one
 * answer card. The controller finds the sample picture and the markers by child index, so the
 * order in which nodes are created matters.
 */
#include "game/games/g11_picture_detail/PictureDetailTemplate.h"

#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameTemplate.h"
#include "game/core/Palette.h"
#include "game/core/Sounds.h"
#include "game/games/g11_picture_detail/CloseUpImage.h"
#include "game/games/g11_picture_detail/DetailScene.h"
#include "game/games/g11_picture_detail/PictureDetailGame.h"

namespace game {

using namespace game::ui;

engine::GameObject* BuildPictureDetailTemplate(engine::GameObject* parent) {
    auto* game = BeginGameTemplate<PictureDetailGame>(parent, "G11_Patterns");
    engine::GameObject* root = game->gameObject();
    game->touchSound = Sound("touch");
    for (int n = 0; n < DetailScene::kScenes; ++n) game->cardPictures.push_back(DetailScene::Name(n));

    constexpr float kSide = DetailScene::kPictureSize;
    engine::RawImage* sampleCard = Card(root, "cartaShapes", kCenter, {-360, 30}, {kSide + 24, kSide + 24});
    game->sampleCard = sampleCard->gameObject();
    // Created before the markers: the controller sets the sprite on the sample card's child 0, and
    // the markers have to lie over it.
    engine::GameObject* picture = Node(game->sampleCard, "0", kCenter, {0, 0}, {kSide, kSide});
    picture->AddComponent<engine::Image>()->raycastTarget = false;
    // The markers sit over the picture at the spots, one shown at a time.
    engine::GameObject* markers = Node(game->sampleCard, "positionsList", kCenter, {0, 0}, {kSide, kSide});
    game->spotMarkers = markers;
    // Marker s must be child s and stand at spot s, since BuildBoard looks markers up by spot
    // number and reads their anchored position to shift the close-ups.
    for (int s = 0; s < DetailScene::kSpots; ++s) {
        engine::Image* ring = Box(markers, std::to_string(s), palette::accent, 0, kCenter, DetailScene::Spots()[s],
                                  {DetailScene::kSpotPictureSize + 18, DetailScene::kSpotPictureSize + 18});
        ring->ringThickness = 6;
        ring->raycastTarget = false;
        // All start hidden; BuildBoard turns on the one for the right card.
        ring->gameObject()->SetActive(false);
    }

    engine::GameObject* board = Node(root, "board", kCenter, {250, 30}, {700, 600});
    auto* grid = board->AddComponent<engine::GridLayoutGroup>();
    grid->spacing = {12, 12};
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    game->board = board;
    game->cardModel = [game](engine::GameObject* parentBoard, int i, float side) {
        AnswerCardParts card = AnswerCard(parentBoard, "carta" + std::to_string(i), kCenter, {0, 0}, {side, side},
                                          [game, i] { game->OnCardPressed(i); });
        card.face->AddComponent<engine::RectMask>();
        // Zoom is read when a card is made, not when the template is built, so ArrangeBoard must
        // have set it by then. For cards of side 250 it is 119 / 58, about 2.05, which makes the
        // close-up about 780 wide.
        const float shown = DetailScene::kPictureSize * game->zoom;
        engine::GameObject* closeUp = Node(card.face, kCardPicture, kCenter, {0, 0}, {shown, shown});
        closeUp->AddComponent<CloseUpImage>()->raycastTarget = false;
        return card.card;
    };

    FinishGameTemplate(*game);
    return root;
}

}  // namespace game
