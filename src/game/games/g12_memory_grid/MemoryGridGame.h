#pragma once
// Memory grid: some cards of a grid light up for a short look, a cover passes over the
// board and the marks are gone; the player taps every card that was marked. The look
// (2 s + 1 s + 1.2 s) is not timed. Each marked card found shows at once, the points
// come with the last one; a wrong tap costs 5 s, and a time-out never ends a survival run.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/MiniGame.h"

namespace game {

class MemoryGridGame : public MiniGame {
public:
    engine::GameObject* board = nullptr;       // holds the cards; has a grid layout
    engine::GameObject* hidingCover = nullptr;  // plays once between the look and the hiding
    // Makes card i under the board; its child "Image" carries the mark.
    std::function<engine::GameObject*(engine::GameObject* board, int i)> cardModel;
    std::vector<engine::GameObject*> cards;
    int cardCount = 8;
    int markedCount = 3;
    engine::Color markColour = engine::Color::Hex(0xFF9F43);

    MemoryGridGame();
    void OnCardPressed(int cardIndex);
    std::vector<BotMove> AutoplayMoves(bool correct) override;
    std::vector<const char*> MissingParts() const override;
    // Whether card cardIndex carries the mark of the current grid.
    bool IsMarked(int cardIndex) const;

protected:
    float TimeForDifficulty(int difficulty) const override;
    void OnFirstActivation() override;
    void BuildBoard() override;
    engine::GameObject* AnswerObject(int pos) override;
    engine::Sequence PlayRepetition(float timeToWait) override;

private:
    void CreateCards();
};

}  // namespace game
