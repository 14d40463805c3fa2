/*
 * Plays the picture puzzles on a board built elsewhere. The puzzle list is first cut down to the
 * current difficulty, then shuffled, and each board loads one question with its six answers in a
 * fresh order. Which card is right is not stored anywhere: it is read back from the name of the
 * picture the card shows, so a press and the autoplay judge a card in the same way.
 */
#include "game/games/g00_picture_sequences/PictureSequencesGame.h"

#include <algorithm>

#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/games/g00_picture_sequences/PuzzlePictures.h"

namespace game {

PictureSequencesGame::PictureSequencesGame() {
    timeLimit = 40;
    timeLeft = timeLimit;
}

void PictureSequencesGame::OnFirstActivation() {
    std::vector<std::string> played;
    for (const std::string& name : PuzzleNamesFor(GameHelper::difficulty)) {
        if (std::find(cardPictures.begin(), cardPictures.end(), name) != cardPictures.end()) played.push_back(name);
    }
    if (!played.empty()) cardPictures = std::move(played);
}

void PictureSequencesGame::ShuffleContent() { GameHelper::Shuffle(cardPictures); }

namespace {
engine::Image* PictureOf(engine::GameObject* card) { return card ? card->GetComponentInChildren<engine::Image>() : nullptr; }
bool IsRightAnswer(engine::GameObject* card) {
    engine::Image* picture = PictureOf(card);
    if (!picture) return false;
    const std::string& name = picture->SpriteName();
    // Answer 1 is the right one under every puzzle: a card showing "seq03/1" is right and one
    // showing "seq03/4" is wrong.
    return name.size() >= 2 && name.compare(name.size() - 2, 2, "/1") == 0;
}
}  // namespace

void PictureSequencesGame::BuildBoard() {
    // Only the order of the answer numbers changes; with 4 in the first place, card 0 loads
    // "seq03/4".
    GameHelper::Shuffle(answerOrder);
    if (cardPictures.empty()) return;
    // More repetitions than puzzles would read past the list: start the list again.
    const std::string& puzzle = cardPictures[puzzleIndex % cardPictures.size()];
    if (engine::GameObject* question = questionCard ? questionCard->GetChild(0) : nullptr) {
        if (auto* image = question->GetComponent<engine::Image>()) image->SetSprite(engine::Resources::LoadPicture(puzzle));
    }
    for (int i = 0; i < board->childCount() && i < kAnswerCount; ++i) {
        engine::GameObject* card = board->GetChild(i);
        if (engine::Image* picture = PictureOf(card)) {
            picture->SetSprite(engine::Resources::LoadPicture(puzzle + "/" + std::to_string(answerOrder[i])));
        }
        ResetAnswer(card);
    }
}

void PictureSequencesGame::OnCardPressed(int cardIndex) {
    if (!board || cardIndex < 0 || cardIndex >= board->childCount()) return;
    OnAnswer(cardIndex, IsRightAnswer(board->GetChild(cardIndex)));
}

engine::GameObject* PictureSequencesGame::AnswerObject(int pos) { return board ? board->GetChild(pos) : nullptr; }

std::vector<const char*> PictureSequencesGame::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!board) missing.push_back("board");
    if (!questionCard) missing.push_back("questionCard");
    return missing;
}

std::vector<MiniGame::BotMove> PictureSequencesGame::AutoplayMoves(bool correct) {
    if (stopped || !board) return {};
    for (int i = 0; i < board->childCount(); ++i) {
        engine::GameObject* card = board->GetChild(i);
        auto* button = card->GetComponent<engine::Button>();
        // Cards that cannot be pressed are passed over, so a wrong move is the first wrong card
        // still open to a tap. With none left the result is empty.
        if (!button || !button->interactable()) continue;
        if (IsRightAnswer(card) == correct) return {{card}};
    }
    return {};
}

}  // namespace game
