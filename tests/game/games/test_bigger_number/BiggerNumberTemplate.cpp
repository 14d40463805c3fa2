/*
 * Builds the game's object tree: two answer cards that report their position to OnCardPressed,
 * with cards and labels stored on the game before FinishGameTemplate receives it.
 */
#include "game/games/test_bigger_number/BiggerNumberTemplate.h"

#include <string>

#include "game/core/GameTemplate.h"
#include "game/core/Palette.h"
#include "game/games/test_bigger_number/BiggerNumberGame.h"

namespace game {

using namespace game::ui;

engine::GameObject* BuildBiggerNumberTemplate(engine::GameObject* parent) {
    auto* game = BeginGameTemplate<BiggerNumberGame>(parent, "BiggerNumber");
    for (int pos = 0; pos < 2; ++pos) {
        // The press handler copies pos; a reference would dangle once the loop is over.
        AnswerCardParts card = AnswerCard(game->gameObject(), "number" + std::to_string(pos), kCenter,
                                          {pos == 0 ? -180.0f : 180.0f, 40}, {260, 260}, [game, pos] { game->OnCardPressed(pos); });
        game->cards[pos] = card.card;
        // Starts empty, as BuildBoard writes the number later.
        game->labels[pos] = Label(card.face, "txt", "", 96, palette::text, engine::TextAlign::MiddleCenter, kCenter, {0, 0},
                                  {220, 160}, engine::FontWeight::Bold);
    }
    FinishGameTemplate(*game);
    return game->gameObject();
}

}  // namespace game
