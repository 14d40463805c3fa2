#pragma once
// Picture sequences: a puzzle on the question card, six answer cards below; the card that
// completes the puzzle scores. It follows the shared contract exactly.
#include <array>
#include <string>
#include <vector>

#include "game/core/MiniGame.h"
#include "game/games/g00_picture_sequences/Puzzle.h"

namespace game {

class PictureSequencesGame : public MiniGame {
public:
    engine::GameObject* board = nullptr;      // six answer cards, children 0..5
    engine::GameObject* questionCard = nullptr;  // the question card; its child 0 shows the puzzle
    // The question pictures by resource name; each names the folder of its six answers.
    std::vector<std::string> cardPictures;
    std::array<int, kAnswerCount> answerOrder{1, 2, 3, 4, 5, 6};
    int puzzleIndex = 0;

    PictureSequencesGame();
    void OnCardPressed(int cardIndex);
    std::vector<BotMove> AutoplayMoves(bool correct) override;

protected:
    float TimeForDifficulty(int difficulty) const override { return difficulty == 1 ? 60.0f : 40.0f; }
    // Keeps the puzzles of the difficulty (all of them when none of the names is known).
    void OnFirstActivation() override;
    void ShuffleContent() override;
    void BuildBoard() override;
    void AdvanceContent() override { puzzleIndex += 1; }
    engine::GameObject* AnswerObject(int pos) override;
    std::vector<const char*> MissingParts() const override;
};

}  // namespace game
