/*
 * Builds the widget tree of the picture-reveal game and wires it into a PictureRevealGame. The
 * left side holds a card with the picture and its tile grid, the right side the option cards.
 * Pictures are left unset here: the game fills the sprites in when it builds a board.
 */
#include "game/games/g04_picture_reveal/PictureRevealTemplate.h"

#include "content/pictures/PictureSelection.h"
#include "engine/ui/Image.h"
#include "game/core/GameTemplate.h"
#include "game/core/Palette.h"
#include "game/core/Sounds.h"
#include "game/games/g04_picture_reveal/PictureRevealGame.h"

namespace game {

using namespace game::ui;

namespace {
// The count is tied to the game's rules: RevealPace changes speed at tiles 11 and 21, and
// MissingParts wants at least 30 tiles, so 5 per side (25) would be reported.
constexpr int kTilesPerSide = 6;      // 6 x 6 tiles over the picture
// The emoji font draws 128-px pictures: larger, the hidden picture would only blur more.
constexpr float kPictureSide = 384;
// Tiles touch, so no gap shows the picture before its time.
constexpr float kTileGap = 0;
constexpr int kOptions = 6;
// Two shades of the primary colour, as a checkerboard: the cover reads as tiles.
constexpr engine::Color kTileLight = engine::Color::Hex(0x6E6EE0);
}  // namespace

engine::GameObject* BuildPictureRevealTemplate(engine::GameObject* parent) {
    auto* game = BeginGameTemplate<PictureRevealGame>(parent, "G4_Guess");
    engine::GameObject* root = game->gameObject();
    game->tickSound = Sound("touch");
    game->cardPictures = content::PictureSelection::AllNames();

    engine::RawImage* card = Card(root, "pictureCard", kCenter, {-230, 35}, {kPictureSide + 40, kPictureSide + 40});
    engine::GameObject* picture = Node(card->gameObject(), "panelImagen", kCenter, {0, 0}, {kPictureSide, kPictureSide});
    game->hiddenImage = picture->AddComponent<engine::Image>();
    game->hiddenImage->preserveAspect = true;
    game->hiddenImage->raycastTarget = false;

    engine::GameObject* tiles = Node(card->gameObject(), "panelArrayDestapar", kCenter, {0, 0}, {kPictureSide, kPictureSide});
    // 384 / 6 gives tiles of 64, which together span the picture exactly.
    const float side = kPictureSide / kTilesPerSide;
    for (int row = 0; row < kTilesPerSide; ++row) {
        for (int column = 0; column < kTilesPerSide; ++column) {
            const engine::Color shade = (row + column) % 2 == 0 ? palette::primary : kTileLight;
            engine::Image* tile = Box(tiles, std::to_string(row * kTilesPerSide + column), shade, 0, kTopLeft,
                                      {column * side + kTileGap / 2, row * side + kTileGap / 2}, {side - kTileGap, side - kTileGap});
            // Tiles and pictures are only for show and must not catch touches.
            tile->raycastTarget = false;
            game->coverTiles.push_back(tile->gameObject());
        }
    }

    engine::GameObject* options = Node(root, "arrayOptions", kCenter, {330, 35}, {340, 520});
    for (int k = 0; k < kOptions; ++k) {
        // Two columns and three rows around the centre: k = 5 lands at x 85, y (2 - 1) * 172 =
        // 172.
        const engine::Vec2 at{(k % 2 == 0 ? -85.0f : 85.0f), (k / 2 - 1) * 172.0f};
        // k is captured by value because the loop variable is gone by the time of a press.
        AnswerCardParts option = AnswerCard(options, "option" + std::to_string(k), kCenter, at, {156, 156},
                                            [game, k] { game->OnOptionPressed(k); });
        // The picture must hang directly under the face, since AnswerObject finds the card by
        // climbing two parents.
        auto* image = Node(option.face, "picture", kCenter, {0, 0}, {116, 116})->AddComponent<engine::Image>();
        image->preserveAspect = true;
        image->raycastTarget = false;
        // Pushed in the order of k, so the index a card reports is also its picture's index.
        game->optionImages.push_back(image);
    }
    FinishGameTemplate(*game);
    return root;
}

}  // namespace game
