#include "game/games/g01_two_shapes/TwoShapesGame.h"

#include <cmath>

#include "content/pictures/PicturePool.h"
#include "content/pictures/PictureSelection.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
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
    rules.answersToSolve = 2;
    pacing.countFirst = false;
    feedback.rebindOnRight = false;
    feedback.rebindOnWrong = false;
}

float TwoShapesGame::TimeForDifficulty(int) const { return TwoShapesRules::kTime; }

void TwoShapesGame::OnFirstActivation() {
    const TwoShapesLayout layout = TwoShapesRules::ForDifficulty(GameHelper::difficulty);
    cardCount = layout.cards;
    rotatePictures = layout.rotation;
    if (auto* grid = board ? board->GetComponent<engine::GridLayoutGroup>() : nullptr) {
        if (layout.cell) grid->cellSize = {*layout.cell, *layout.cell};
    }
    CreateCards();
}

void TwoShapesGame::CreateCards() {
    if (!board || !cardModel) return;
    auto* grid = board->GetComponent<engine::GridLayoutGroup>();
    const float cell = grid ? grid->cellSize.x : 100;
    for (int i = 0; i < cardCount; ++i) cards.push_back(cardModel(board, i, cell));
    // Placed now, not at the next drawing, so that a press in the first frame finds its card.
    if (grid) grid->ApplyLayout(board->transform()->LocalRect());
}

engine::Image* TwoShapesGame::PictureOf(int cardIndex) const {
    if (cardIndex < 0 || cardIndex >= static_cast<int>(cards.size())) return nullptr;
    engine::GameObject* picture = cards[cardIndex]->Find("face/Imatge");
    return picture ? picture->GetComponent<engine::Image>() : nullptr;
}

void TwoShapesGame::BuildBoard() {
    const TwoShapesLayout layout = TwoShapesRules::ForDifficulty(GameHelper::difficulty);
    GameHelper::Shuffle(cardPictures);
    // Look-alikes never share a board: as silhouettes two fish would be one answer.
    content::PictureSelection::SpreadGroups(cardPictures, static_cast<int>(cards.size()));
    const int shown = std::min<int>(cards.size(), cardPictures.size());
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        ResetAnswer(cards[i]);
        engine::Image* picture = PictureOf(i);
        if (!picture) continue;
        picture->SetSprite(i < shown ? content::PicturePool::Load(cardPictures[i]) : nullptr);
        if (rotatePictures) picture->transform()->SetRotation(TwoShapesRules::DrawAngle());
        picture->SetColor(layout.boardSilhouettes ? kInk : engine::Color::White());
    }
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
    MiniGame::Update();
    if (stopped || !rotatePictures) return;
    const float dt = engine::Time::deltaTime;
    if (dt <= 0) return;
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        if (engine::Image* picture = PictureOf(i)) {
            const float angle = picture->transform()->localRotation + TwoShapesRules::Turn(i, dt);
            picture->transform()->SetRotation(std::fmod(angle + 360.0f, 360.0f));
        }
    }
}

std::string TwoShapesGame::CardPicture(int cardIndex) const {
    engine::Image* picture = PictureOf(cardIndex);
    return picture ? picture->SpriteName() : "";
}

bool TwoShapesGame::IsTarget(const std::string& picture) const {
    const int n = static_cast<int>(cardPictures.size());
    if (picture.empty() || firstTarget >= n || secondTarget >= n) return false;
    return picture == content::PicturePool::Path(cardPictures[firstTarget]) ||
           picture == content::PicturePool::Path(cardPictures[secondTarget]);
}

void TwoShapesGame::OnCardPressed(int cardIndex) {
    if (cardIndex < 0 || cardIndex >= static_cast<int>(cards.size())) return;
    OnAnswer(cardIndex, IsTarget(CardPicture(cardIndex)));
}

engine::GameObject* TwoShapesGame::AnswerObject(int pos) {
    return pos >= 0 && pos < static_cast<int>(cards.size()) ? cards[pos] : nullptr;
}

std::vector<const char*> TwoShapesGame::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!board) missing.push_back("board");
    if (!targetCard || targetCard->childCount() < 2) missing.push_back("targetCard (two target pictures)");
    if (!cardModel) missing.push_back("card model");
    if (!touchSound) missing.push_back("touchSound");
    if (cardPictures.size() < 16) missing.push_back("cardPictures (16 pictures)");
    return missing;
}

std::vector<MiniGame::BotMove> TwoShapesGame::AutoplayMoves(bool correct) {
    if (stopped) return {};
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        auto* button = cards[i]->GetComponent<engine::Button>();
        if (!button || !button->interactable()) continue;
        if (IsTarget(CardPicture(i)) == correct) return {{cards[i]}};
    }
    return {};
}

}  // namespace game
