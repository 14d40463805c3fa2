#pragma once
// Memory grid: some cards of a grid light up for a short look, a cover passes over the
// board and the marks are gone; the player taps every card that was marked. The look
// (2 s + 1 s + 1.2 s) is not timed. Each marked card found shows at once, the points
// come with the last one; a wrong tap costs 5 s, and a time-out never ends a survival run.
#include "engine/core/Math.h"

namespace engine {
class Text;
}
#include "game/core/CardBoardGame.h"

namespace game {

// Its cards show no picture: each card's child "Image" carries the mark.
class MemoryGridGame : public CardBoardGame {
public:
    engine::GameObject* hidingCover = nullptr;  // plays once between the look and the hiding
    // The word over the board that says which phase it is in: "Remember" while the marks
    // show, "Find them" once the cards can be tapped.
    engine::Text* phaseLabel = nullptr;
    int markedCount = 3;
    engine::Color markColour = engine::Color::Hex(0xFF9F43);

    MemoryGridGame();
    std::vector<const char*> MissingParts() const override;
    // Whether card cardIndex carries the mark of the current grid.
    bool IsMarked(int cardIndex) const;

protected:
    float TimeForDifficulty(int difficulty) const override;
    void ArrangeBoard(engine::GridLayoutGroup* grid) override;
    bool IsRightCard(int cardIndex) const override { return IsMarked(cardIndex); }
    void BuildBoard() override;
    engine::Sequence PlayRepetition(float timeToWait) override;

private:
    void ShowPhase(const char* key);
};

}  // namespace game
