#include "game/games/g10_same_picture/SamePictureGame.h"

#include "content/pictures/PicturePool.h"
#include "content/pictures/PictureSelection.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/games/g10_same_picture/SamePictureRules.h"

namespace game {

SamePictureGame::SamePictureGame() {
    timeLimit = 15;
    timeLeft = timeLimit;
    rules.penalty = {SamePictureRules::kPenalty, SamePictureRules::kPenalty, SamePictureRules::kPenalty};
}

float SamePictureGame::TimeForDifficulty(int difficulty) const { return SamePictureRules::ForDifficulty(difficulty).time; }

namespace {
engine::Image* PictureOf(engine::GameObject* card) {
    engine::GameObject* picture = card ? card->Find("face/Imatge") : nullptr;
    return picture ? picture->GetComponent<engine::Image>() : nullptr;
}
}  // namespace

void SamePictureGame::OnFirstActivation() {
    const SamePictureLayout layout = SamePictureRules::ForDifficulty(GameHelper::difficulty);
    cardCount = layout.cards;
    if (auto* grid = board ? board->GetComponent<engine::GridLayoutGroup>() : nullptr) {
        grid->cellSize = {layout.cell, layout.cell};
        if (layout.columns) {
            grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
            grid->constraintCount = *layout.columns;
        }
        if (layout.spacing) grid->spacing = {*layout.spacing, *layout.spacing};
    }
    CreateCards();
}

void SamePictureGame::CreateCards() {
    if (!board || !cardModel) return;
    auto* grid = board->GetComponent<engine::GridLayoutGroup>();
    const float cell = grid ? grid->cellSize.x : 100;
    for (int i = 0; i < cardCount; ++i) cards.push_back(cardModel(board, i, cell));
    // Placed now, not at the next drawing, so that a press in the first frame finds its card.
    if (grid) grid->ApplyLayout(board->transform()->LocalRect());
}

void SamePictureGame::BuildBoard() {
    GameHelper::Shuffle(cardPictures);
    // Look-alikes (two fish, two shoes) never share a board.
    content::PictureSelection::SpreadGroups(cardPictures, static_cast<int>(cards.size()));
    const int shown = std::min<int>(cards.size(), cardPictures.size());
    for (int k = 0; k < static_cast<int>(cards.size()); ++k) {
        ResetAnswer(cards[k]);
        if (engine::Image* picture = PictureOf(cards[k])) {
            picture->SetSprite(k < shown ? content::PicturePool::Load(cardPictures[k]) : nullptr);
        }
    }
    rightCard = SamePictureRules::DrawSample(shown);
    if (engine::GameObject* sample = sampleCard ? sampleCard->GetChild(0) : nullptr) {
        if (auto* image = sample->GetComponent<engine::Image>()) {
            image->SetSprite(shown > 0 ? content::PicturePool::Load(cardPictures[rightCard]) : nullptr);
        }
    }
}

std::string SamePictureGame::CardPicture(int cardIndex) const {
    if (cardIndex < 0 || cardIndex >= static_cast<int>(cards.size())) return "";
    engine::Image* picture = PictureOf(cards[cardIndex]);
    return picture ? picture->SpriteName() : "";
}

std::string SamePictureGame::SamplePicture() const {
    if (rightCard < 0 || rightCard >= static_cast<int>(cardPictures.size())) return "";
    return content::PicturePool::Path(cardPictures[rightCard]);
}

void SamePictureGame::OnCardPressed(int cardIndex) {
    if (cardIndex < 0 || cardIndex >= static_cast<int>(cards.size())) return;
    // Told apart by name, so two pool entries of one picture are the same answer.
    const std::string shown = CardPicture(cardIndex);
    OnAnswer(cardIndex, !shown.empty() && shown == SamplePicture());
}

engine::GameObject* SamePictureGame::AnswerObject(int pos) {
    return pos >= 0 && pos < static_cast<int>(cards.size()) ? cards[pos] : nullptr;
}

std::vector<const char*> SamePictureGame::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!board) missing.push_back("board");
    if (!sampleCard) missing.push_back("sampleCard");
    if (!cardModel) missing.push_back("card model");
    if (!touchSound) missing.push_back("touchSound");
    if (cardPictures.size() < 30) missing.push_back("cardPictures (30 pictures)");
    return missing;
}

std::vector<MiniGame::BotMove> SamePictureGame::AutoplayMoves(bool correct) {
    if (stopped) return {};
    const std::string sample = SamplePicture();
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        auto* button = cards[i]->GetComponent<engine::Button>();
        if (!button || !button->interactable()) continue;
        if ((CardPicture(i) == sample) == correct) return {{cards[i]}};
    }
    return {};
}

}  // namespace game
