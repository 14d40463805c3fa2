/*
 * Runs the memory grid: lays out the cards, colours some marks, shows them for a while, hides them
 * and then opens the board to taps. The mark's colour is the only record of which cards are right:
 * BuildBoard writes it, PlayRepetition hides the mark without changing it, and IsMarked reads it
 * back when a card is judged. Nothing may recolour the marks between those steps.
 */
#include "game/games/g12_memory_grid/MemoryGridGame.h"

#include "engine/fx/Animator.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameHelper.h"
#include "game/core/LocalizationText.h"
#include "game/games/g12_memory_grid/MemoryGridRules.h"

namespace game {

MemoryGridGame::MemoryGridGame() {
    timeLimit = 15;
    timeLeft = timeLimit;
    stopped = true;
    rules.penalty = {5, 5, 5};
    rules.timeOutEndsSurvival = false;
}

float MemoryGridGame::TimeForDifficulty(int difficulty) const { return MemoryGridRules::TimeFor(difficulty); }

void MemoryGridGame::ArrangeBoard(engine::GridLayoutGroup* grid) {
    const MemoryLayout layout = MemoryGridRules::ForDifficulty(GameHelper::difficulty);
    cardCount = layout.cardCount;
    markedCount = layout.markedCount;
    // A board takes as many right answers as it has marked cards. This is set before the grid
    // check, so the counts hold without a grid too.
    rules.answersToSolve = markedCount;
    if (!grid) return;
    grid->cellSize = {layout.cellSize, layout.cellSize};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = layout.columns;
    grid->spacing = {layout.spacing, layout.spacing};
}

namespace {
// Gives null for a null card or one without an "Image" child, so callers test the result.
engine::GameObject* MarkOf(engine::GameObject* card) { return card ? card->Find("Image") : nullptr; }
}  // namespace

void MemoryGridGame::BuildBoard() {
    const std::vector<int> order = MemoryGridRules::CardOrder(static_cast<int>(cards.size()));
    // Every mark goes back to white and visible first, as the previous board left its marks
    // coloured and hidden.
    for (engine::GameObject* card : cards) {
        if (engine::GameObject* mark = MarkOf(card)) {
            mark->GetComponent<engine::Image>()->SetColor(engine::Color::White());
            mark->SetActive(true);
        }
        ResetAnswer(card);
    }
    // The first markedCount entries of the order get the mark; the second bound covers a board
    // with fewer cards than that.
    for (int k = 0; k < markedCount && k < static_cast<int>(order.size()); ++k) {
        if (engine::GameObject* mark = MarkOf(cards[order[k]])) mark->GetComponent<engine::Image>()->SetColor(markColour);
    }
}

// The shared PlayRepetition, with the look at the marks after the board shows. The stop flag
// stays set through it, so the countdown and the taps wait until the marks are gone.
engine::Sequence MemoryGridGame::PlayRepetition(float timeToWait) {
    currentRepetition += 1;
    // A negative wait skips this pause altogether, while zero still goes through Wait.
    if (timeToWait >= 0) co_await engine::Wait(timeToWait);
    if (progressBar) progressBar->SetFillAmount(1);
    rightAnswers = 0;
    timeLeft = timeLimit;
    BuildBoard();
    FitBoard();
    ShowPhase("memory_remember");
    if (loadingLayer) loadingLayer->SetActive(false);
    co_await engine::Wait(2.0f);
    if (hidingCover) {
        // Rewinds the animator so that the cover plays from its start on each board, not just the
        // first.
        if (auto* animator = hidingCover->GetComponent<engine::Animator>()) animator->Rebind();
        hidingCover->SetActive(true);
    }
    co_await engine::Wait(1.0f);
    for (engine::GameObject* card : cards) {
        // Switches the mark off but keeps its colour, which IsMarked still needs.
        if (engine::GameObject* mark = MarkOf(card)) mark->SetActive(false);
    }
    co_await engine::Wait(1.2f);
    ShowPhase("memory_find");
    // Comes last, 4.2 s after the board shows (2 + 1 + 1.2), so the clock starts with the full
    // time limit.
    stopped = false;
}

void MemoryGridGame::ShowPhase(const char* key) {
    if (phaseLabel) phaseLabel->SetText(LocalizationText::GetText(key));
}

bool MemoryGridGame::IsMarked(int cardIndex) const {
    // Keeps an index outside the board from reaching cards below.
    if (!OnBoard(cardIndex)) return false;
    engine::GameObject* mark = MarkOf(cards[cardIndex]);
    auto* image = mark ? mark->GetComponent<engine::Image>() : nullptr;
    return image && MemoryGridRules::IsMarkColour(image->color(), markColour);
}

std::vector<const char*> MemoryGridGame::MissingParts() const {
    std::vector<const char*> missing = CardBoardGame::MissingParts();
    if (!hidingCover) missing.push_back("hidingCover");
    if (!phaseLabel) missing.push_back("phaseLabel");
    return missing;
}

}  // namespace game
