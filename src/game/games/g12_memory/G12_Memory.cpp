/*
 * Runs the memory rounds. The cards are made once, on first activation, and each round repaints
 * the same cards, shows the marks for a look, hides them under the cover and only then clears
 * STOP_GAME. The colour of a card's mark is the one record of the right answers: BuildBoard paints
 * it, and both taps and autoplay read it back through IsMarked. Nothing may therefore recolour a
 * mark between BuildBoard and the end of the round.
 */
#include "game/games/g12_memory/G12_Memory.h"

#include "engine/fx/Animator.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/core/GameTemplate.h"
#include "game/games/g12_memory/MemoryGrid.h"

namespace game {

G12_Memory::G12_Memory() {
    TIME_PROGRESS_BAR = 15;
    timeLeft = TIME_PROGRESS_BAR;
    STOP_GAME = true;
    rules.penalty = {5, 5, 5};
    rules.timeOutEndsSurvival = false;
    feedback.tintOnWrong = false;
}

float G12_Memory::TimeForDifficulty(int dificultad) const { return MemoryGrid::TimeFor(dificultad); }

void G12_Memory::OnFirstActivation() {
    const MemoryLayout layout = MemoryGrid::ForDifficulty(GameHelper::DIFICULTAD);
    TOTAL_SHAPES = layout.TOTAL_SHAPES;
    CARTAS_TO_TOUCH = layout.CARTAS_TO_TOUCH;
    // Must equal the number of marks BuildBoard paints, so it is taken from the same layout.
    rules.answersToSolve = CARTAS_TO_TOUCH;
    if (auto* grid = board ? board->GetComponent<engine::GridLayoutGroup>() : nullptr) {
        grid->cellSize = {layout.cellSize, layout.cellSize};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        // The card count is a multiple of the columns: 16 cards in 4 columns make 4 full rows.
        grid->constraintCount = layout.columns;
        grid->spacing = {layout.spacing, layout.spacing};
    }
    createBoard();
}

void G12_Memory::createBoard() {
    // Without a board or a card model the list stays empty, and the loops over it then do nothing.
    if (!board || !cardModel) return;
    for (int i = 0; i < TOTAL_SHAPES; ++i) listaCartas.push_back(cardModel(board, i));
    LayOutNow(board);
}

namespace {
engine::GameObject* MarkOf(engine::GameObject* card) { return card ? card->Find("Image") : nullptr; }
}  // namespace

void G12_Memory::BuildBoard() {
    const std::vector<int> order = MemoryGrid::CardOrder(static_cast<int>(listaCartas.size()));
    for (engine::GameObject* card : listaCartas) {
        // Wipes the previous round: white removes an old mark colour, and activating undoes the
        // hiding done at the end of the look.
        if (engine::GameObject* mark = MarkOf(card)) {
            mark->GetComponent<engine::Image>()->SetColor(engine::Color::White());
            mark->SetActive(true);
        }
        ResetAnswer(card);
    }
    // The shuffled order picks the marks: an order starting 4, 0, 7 with three cards to touch
    // marks cards 4, 0 and 7. The second bound keeps the index valid when there are fewer cards
    // than marks.
    for (int k = 0; k < CARTAS_TO_TOUCH && k < static_cast<int>(order.size()); ++k) {
        if (engine::GameObject* mark = MarkOf(listaCartas[order[k]])) mark->GetComponent<engine::Image>()->SetColor(colorSelected);
    }
}

// The contract's init, with the look at the marks after the board shows. The stop flag
// stays set through it, so the countdown and the taps wait until the marks are gone.
engine::Sequence G12_Memory::init(float timeToWait) {
    ACTUAL_REPETITION += 1;
    co_await engine::Wait(timeToWait);
    if (progress_bar) progress_bar->SetFillAmount(1);
    ACIERTOS = 0;
    timeLeft = TIME_PROGRESS_BAR;
    BuildBoard();
    if (loadingLayer) loadingLayer->SetActive(false);
    co_await engine::Wait(2.0f);
    if (pauseLayer) {
        // The pass has run out if an earlier round played it, and PassOnce puts away a cover whose
        // animator is not playing, so the animator is rebound before the cover shows.
        if (auto* animator = pauseLayer->GetComponent<engine::Animator>()) animator->Rebind();
        pauseLayer->SetActive(true);
    }
    co_await engine::Wait(1.0f);
    // One second into the 1.6 s pass is 0.625 of it, when the cover is opaque, so the marks go out
    // unseen. The pass ends 0.6 s later, which leaves 0.6 s of open board before taps count.
    for (engine::GameObject* card : listaCartas) {
        if (engine::GameObject* mark = MarkOf(card)) mark->SetActive(false);
    }
    co_await engine::Wait(1.2f);
    STOP_GAME = false;
}

bool G12_Memory::IsMarked(int numCarta) const {
    if (numCarta < 0 || numCarta >= static_cast<int>(listaCartas.size())) return false;
    engine::GameObject* mark = MarkOf(listaCartas[numCarta]);
    auto* image = mark ? mark->GetComponent<engine::Image>() : nullptr;
    // Works after the look too, because hiding only deactivates the mark and leaves its colour in
    // place.
    return image && MemoryGrid::IsMarkColour(image->color(), colorSelected);
}

void G12_Memory::onClickCarta(int numCarta) {
    if (numCarta < 0 || numCarta >= static_cast<int>(listaCartas.size())) return;
    OnAnswer(numCarta, IsMarked(numCarta));
}

engine::GameObject* G12_Memory::AnswerObject(int pos) {
    return pos >= 0 && pos < static_cast<int>(listaCartas.size()) ? listaCartas[pos] : nullptr;
}

std::vector<const char*> G12_Memory::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!board) missing.push_back("board");
    if (!cardModel) missing.push_back("card model");
    if (!pauseLayer) missing.push_back("pauseLayer");
    return missing;
}

std::vector<MiniGame::BotMove> G12_Memory::AutoplayMoves(bool correct) {
    if (STOP_GAME) return {};
    for (int i = 0; i < static_cast<int>(listaCartas.size()); ++i) {
        auto* button = listaCartas[i]->GetComponent<engine::Button>();
        // Cards whose button no longer takes taps are passed over. At most one move is returned
        // for each call, the first card whose mark matches the wanted outcome.
        if (!button || !button->interactable()) continue;
        if (IsMarked(i) == correct) return {{listaCartas[i]}};
    }
    return {};
}

}  // namespace game
