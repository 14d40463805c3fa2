/*
 * Runs a board on which two of the dealt pictures also appear on a target card, and a picture
 * counts as right when its name equals either of them. ArrangeBoard takes the card count, cell
 * size and turning flag from the difficulty; BuildBoard shuffles the pictures, deals them and
 * draws the targets as two indices into cardPictures. IsTarget reads those indices back through
 * the same list, so its order must not change between one deal and the next. Update keeps the
 * pictures turning when the flag is set.
 */
#include "game/games/g01_two_shapes/TwoShapesGame.h"

#include <cmath>

#include "content/pictures/PicturePool.h"
#include "engine/core/Time.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/games/g01_two_shapes/TwoShapesRules.h"

namespace game {
namespace {
constexpr engine::Color kInk{0, 0, 0, 1};
}

TwoShapesGame::TwoShapesGame() {
    timeLimit = TwoShapesRules::kTime;
    timeLeft = timeLimit;
    rules.penalty = {TwoShapesRules::kPenalty, TwoShapesRules::kPenalty, TwoShapesRules::kPenalty};
    // One right press for each of the two targets.
    rules.answersToSolve = 2;
    pacing.countFirst = false;
    feedback.rebindOnRight = false;
    feedback.rebindOnWrong = false;
}

float TwoShapesGame::TimeForDifficulty(int) const { return TwoShapesRules::kTime; }

void TwoShapesGame::ArrangeBoard(engine::GridLayoutGroup* grid) {
    const TwoShapesLayout layout = TwoShapesRules::ForDifficulty(GameHelper::difficulty);
    cardCount = layout.cards;
    rotatePictures = layout.rotation;
    // An unset cell leaves the grid at the size the template gave it, which is the case on the
    // 16-card board.
    if (grid && layout.cell) grid->cellSize = {*layout.cell, *layout.cell};
}

void TwoShapesGame::BuildBoard() {
    const TwoShapesLayout layout = TwoShapesRules::ForDifficulty(GameHelper::difficulty);
    GameHelper::Shuffle(cardPictures);
    // Look-alikes never share a board: as silhouettes two fish would be one answer.
    const int shown = DealPictures();
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        engine::Image* picture = PictureOf(i);
        if (!picture) continue;
        if (rotatePictures) picture->transform()->SetRotation(TwoShapesRules::DrawAngle());
        picture->SetColor(layout.boardSilhouettes ? kInk : engine::Color::White());
    }
    // The draw stays below shown, so neither target can be an entry of cardPictures beyond the
    // dealt ones.
    std::tie(firstTarget, secondTarget) = TwoShapesRules::DrawTargets(shown);
    for (int child = 0; child < 2 && targetCard && shown > 0; ++child) {
        engine::GameObject* target = targetCard->GetChild(child);
        auto* image = target ? target->GetComponent<engine::Image>() : nullptr;
        if (!image) continue;
        image->SetSprite(content::PicturePool::Load(cardPictures[child == 0 ? firstTarget : secondTarget]));
        image->SetColor(layout.targetSilhouettes ? kInk : engine::Color::White());
    }
}

void TwoShapesGame::Update() {
    CardBoardGame::Update();
    if (stopped || !rotatePictures) return;
    const float dt = engine::Time::deltaTime;
    if (dt <= 0) return;
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        if (engine::Image* picture = PictureOf(i)) {
            const float angle = picture->transform()->localRotation + TwoShapesRules::Turn(i, dt);
            // Odd cards turn backwards, and fmod keeps the sign of its argument: from 0 degrees a
            // turn of -0.5 would stay -0.5, while adding 360 first gives 359.5.
            picture->transform()->SetRotation(std::fmod(angle + 360.0f, 360.0f));
        }
    }
}

bool TwoShapesGame::IsTarget(const std::string& picture) const {
    const int n = static_cast<int>(cardPictures.size());
    // A card without a picture has an empty name and must never match.
    if (picture.empty() || firstTarget >= n || secondTarget >= n) return false;
    return picture == content::PicturePool::Path(cardPictures[firstTarget]) ||
           picture == content::PicturePool::Path(cardPictures[secondTarget]);
}

std::vector<const char*> TwoShapesGame::MissingParts() const {
    std::vector<const char*> missing = CardBoardGame::MissingParts();
    if (!targetCard || targetCard->childCount() < 2) missing.push_back("targetCard (two target pictures)");
    if (!touchSound) missing.push_back("touchSound");
    // Sixteen is the largest board, so the check covers every difficulty.
    if (cardPictures.size() < 16) missing.push_back("cardPictures (16 pictures)");
    return missing;
}

}  // namespace game
