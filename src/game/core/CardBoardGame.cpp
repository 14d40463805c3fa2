/*
 * Makes a board's cards once, deals pictures onto them and turns a press into an answer. The
 * derived game arranges the grid and judges each card through IsRightCard, which both the press
 * path and the bot use, so the two agree on what is right. Card indices are positions in cards,
 * and OnBoard guards the lookups.
 */
#include "game/core/CardBoardGame.h"

#include <algorithm>

#include "content/pictures/PicturePool.h"
#include "content/pictures/PictureSelection.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameTemplate.h"

namespace game {

void CardBoardGame::OnFirstActivation() {
    auto* grid = board ? board->GetComponent<engine::GridLayoutGroup>() : nullptr;
    // Runs before the parts are checked and before the loop, as it may change cardCount and the
    // cell size read below.
    ArrangeBoard(grid);
    if (!board || !cardModel) return;
    const float cell = grid ? grid->cellSize.x : 100;
    for (int i = 0; i < cardCount; ++i) cards.push_back(cardModel(board, i, cell));
    LayOutNow(board);
}

int CardBoardGame::DealPictures() {
    content::PictureSelection::SpreadGroups(cardPictures, static_cast<int>(cards.size()));
    // With 8 cards and 6 pictures, cards 6 and 7 have their sprite cleared, so no picture from the
    // previous board remains.
    const int shown = std::min<int>(cards.size(), cardPictures.size());
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        ResetAnswer(cards[i]);
        if (engine::Image* picture = PictureOf(i)) {
            picture->SetSprite(i < shown ? content::PicturePool::Load(cardPictures[i]) : nullptr);
        }
    }
    return shown;
}

engine::Image* CardBoardGame::PictureOf(int cardIndex) const { return OnBoard(cardIndex) ? CardPictureOf(cards[cardIndex]) : nullptr; }

std::string CardBoardGame::CardPicture(int cardIndex) const {
    engine::Image* picture = PictureOf(cardIndex);
    return picture ? picture->SpriteName() : "";
}

void CardBoardGame::OnCardPressed(int cardIndex) {
    if (!OnBoard(cardIndex)) return;
    OnAnswer(cardIndex, IsRightCard(cardIndex));
}

engine::GameObject* CardBoardGame::AnswerObject(int pos) { return OnBoard(pos) ? cards[pos] : nullptr; }

std::vector<MiniGame::BotMove> CardBoardGame::AutoplayMoves(bool correct) {
    if (stopped) return {};
    // A stopped game offers the bot no moves.
    return FirstPressable(cards, [this](int i) { return IsRightCard(i); }, correct);
}

std::vector<const char*> CardBoardGame::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!board) missing.push_back("board");
    if (!cardModel) missing.push_back("card model");
    return missing;
}

}  // namespace game
