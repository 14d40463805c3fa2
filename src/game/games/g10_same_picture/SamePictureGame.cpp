/*
 * Runs the same-picture round on top of the shared card board. The difficulty's layout sizes the
 * grid, then each board shuffles the pool, deals pictures to the cards and copies one dealt
 * picture to the sample. A press is judged by comparing picture paths, not card positions.
 */
#include "game/games/g10_same_picture/SamePictureGame.h"

#include "content/pictures/PicturePool.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/games/g10_same_picture/SamePictureRules.h"

namespace game {

SamePictureGame::SamePictureGame() {
    // Starting values only; TimeForDifficulty gives the time for the difficulty played.
    timeLimit = 15;
    timeLeft = timeLimit;
    rules.penalty = {SamePictureRules::kPenalty, SamePictureRules::kPenalty, SamePictureRules::kPenalty};
}

float SamePictureGame::TimeForDifficulty(int difficulty) const { return SamePictureRules::ForDifficulty(difficulty).time; }

void SamePictureGame::ArrangeBoard(engine::GridLayoutGroup* grid) {
    const SamePictureLayout layout = SamePictureRules::ForDifficulty(GameHelper::difficulty);
    // Set before the grid check, so the card count is right even without a grid.
    cardCount = layout.cards;
    if (!grid) return;
    grid->cellSize = {layout.cell, layout.cell};
    // Unset values leave the template's grid alone: difficulty 2 keeps its 4 columns for 16 cards,
    // and difficulty 1 keeps its spacing of 12.
    if (layout.columns) {
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = *layout.columns;
    }
    if (layout.spacing) grid->spacing = {*layout.spacing, *layout.spacing};
}

void SamePictureGame::BuildBoard() {
    GameHelper::Shuffle(cardPictures);
    // Look-alikes (two fish, two shoes) never share a board.
    const int shown = DealPictures();
    // The draw covers just the pictures dealt, and the index is used on cardPictures too, so dealt
    // pictures must sit at the front of that list in card order.
    rightCard = SamePictureRules::DrawSample(shown);
    if (engine::GameObject* sample = sampleCard ? sampleCard->GetChild(0) : nullptr) {
        if (auto* image = sample->GetComponent<engine::Image>()) {
            image->SetSprite(shown > 0 ? content::PicturePool::Load(cardPictures[rightCard]) : nullptr);
        }
    }
}

std::string SamePictureGame::SamplePicture() const {
    if (rightCard < 0 || rightCard >= static_cast<int>(cardPictures.size())) return "";
    return content::PicturePool::Path(cardPictures[rightCard]);
}

bool SamePictureGame::IsRightCard(int cardIndex) const {
    const std::string shown = CardPicture(cardIndex);
    // Without the empty check, a card with no picture would match a sample with none.
    return !shown.empty() && shown == SamplePicture();
}

std::vector<const char*> SamePictureGame::MissingParts() const {
    std::vector<const char*> missing = CardBoardGame::MissingParts();
    if (!sampleCard) missing.push_back("sampleCard");
    if (!touchSound) missing.push_back("touchSound");
    // The largest board has 30 cards, each needing its own picture.
    if (cardPictures.size() < 30) missing.push_back("cardPictures (30 pictures)");
    return missing;
}

}  // namespace game
