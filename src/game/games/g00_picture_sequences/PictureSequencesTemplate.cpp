/*
 * Lays out the picture-sequence game and connects it to its controller. The shared template
 * helpers open and close the work: the first supplies the controller and its root, and the last
 * runs once the question card and the answer cards are in place.
 */
#include "game/games/g00_picture_sequences/PictureSequencesTemplate.h"

#include "engine/ui/Image.h"
#include "game/core/GameTemplate.h"
#include "game/core/Sounds.h"
#include "game/games/g00_picture_sequences/PictureSequencesGame.h"
#include "game/games/g00_picture_sequences/PuzzlePictures.h"
#include "game/games/g00_picture_sequences/PuzzleRenderer.h"

namespace game {

using namespace game::ui;

engine::GameObject* BuildPictureSequencesTemplate(engine::GameObject* parent) {
    auto* game = BeginGameTemplate<PictureSequencesGame>(parent, "G0_IQ");
    engine::GameObject* root = game->gameObject();
    game->touchSound = Sound("touch");
    game->cardPictures = PuzzleNames();

    engine::RawImage* question = Card(root, "cartaBase", kCenter, {0, -118}, {820, 300});
    game->questionCard = question->gameObject();
    // The controller looks the puzzle picture up as child 0 of the question card.
    Picture(game->questionCard, "0", kCenter, {0, 0}, {static_cast<float>(kQuestionWidth), static_cast<float>(kQuestionHeight)});

    engine::GameObject* board = Node(root, "board", kCenter, {0, 175}, {1100, 170});
    game->board = board;
    for (int i = 0; i < kAnswerCount; ++i) {
        // Six cards 160 wide stand 180 apart, centred on 0 from -450 to 450.
        AnswerCardParts card = AnswerCard(board, std::to_string(i), kCenter, {-450.0f + 180.0f * i, 0}, {160, 160},
                                          [game, i] { game->OnCardPressed(i); });
        const float side = static_cast<float>(kAnswerPictureSide);
        Picture(card.face, "picture", kCenter, {0, 0}, {side, side});
    }
    FinishGameTemplate(*game);
    return root;
}

}  // namespace game
