/*
 * A picture puzzle with one question card and up to six answer cards. The puzzle names are
 * narrowed to the difficulty and shuffled, then BuildBoard shows the one LEVEL points at and deals
 * its answers in random order. Which answer is right is not stored: presses and the bot both read
 * it from the sprite name on the card.
 */
#include "game/games/g00_iq/G0_IQ.h"

#include <algorithm>

#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/games/g00_iq/G0_IQPictures.h"

namespace game {

G0_IQ::G0_IQ() {
    TIME_PROGRESS_BAR = 40;
    timeLeft = TIME_PROGRESS_BAR;
}

void G0_IQ::OnFirstActivation() {
    std::vector<std::string> played;
    for (const std::string& name : G0PuzzleNamesFor(GameHelper::DIFICULTAD)) {
        // Keeps only names already in texturasCartas; if none match, the full list stays in play.
        if (std::find(texturasCartas.begin(), texturasCartas.end(), name) != texturasCartas.end()) played.push_back(name);
    }
    if (!played.empty()) texturasCartas = std::move(played);
}

void G0_IQ::ShuffleContent() { GameHelper::RandomizeArray(texturasCartas); }

namespace {
engine::Image* PictureOf(engine::GameObject* card) { return card ? card->GetComponentInChildren<engine::Image>() : nullptr; }
// The right picture's name ends in "/1", so renaming pictures changes the answers. A card without
// a picture counts as wrong.
bool IsRightAnswer(engine::GameObject* card) {
    engine::Image* picture = PictureOf(card);
    if (!picture) return false;
    const std::string& name = picture->SpriteName();
    return name.size() >= 2 && name.compare(name.size() - 2, 2, "/1") == 0;
}
}  // namespace

void G0_IQ::BuildBoard() {
    GameHelper::RandomizeArray(RANDOM_POSITIONS);
    if (texturasCartas.empty()) return;
    // More repetitions than puzzles would read past the list: start the list again.
    const std::string& puzzle = texturasCartas[LEVEL % texturasCartas.size()];
    if (engine::GameObject* question = cartaBase ? cartaBase->GetChild(0) : nullptr) {
        if (auto* image = question->GetComponent<engine::Image>()) image->SetSprite(engine::Resources::LoadPicture(puzzle));
    }
    for (int i = 0; i < board->childCount() && i < 6; ++i) {
        engine::GameObject* card = board->GetChild(i);
        if (engine::Image* picture = PictureOf(card)) {
            // The card that draws the value 1 becomes the right answer.
            picture->SetSprite(engine::Resources::LoadPicture(puzzle + "/" + std::to_string(RANDOM_POSITIONS[i])));
        }
        ResetAnswer(card);
    }
}

void G0_IQ::OnClickCarta(int numCarta) {
    // Checked before GetChild, so a press with an index outside the board is ignored.
    if (!board || numCarta < 0 || numCarta >= board->childCount()) return;
    OnAnswer(numCarta, IsRightAnswer(board->GetChild(numCarta)));
}

engine::GameObject* G0_IQ::AnswerObject(int pos) { return board ? board->GetChild(pos) : nullptr; }

std::vector<const char*> G0_IQ::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!board) missing.push_back("board");
    if (!cartaBase) missing.push_back("cartaBase");
    return missing;
}

std::vector<MiniGame::BotMove> G0_IQ::AutoplayMoves(bool correct) {
    if (STOP_GAME || !board) return {};
    for (int i = 0; i < board->childCount(); ++i) {
        engine::GameObject* card = board->GetChild(i);
        auto* button = card->GetComponent<engine::Button>();
        // Answers that are no longer pressable are skipped, so asking for a wrong move can come
        // back empty once those cards are used up.
        if (!button || !button->interactable()) continue;
        if (IsRightAnswer(card) == correct) return {{card}};
    }
    return {};
}

}  // namespace game
