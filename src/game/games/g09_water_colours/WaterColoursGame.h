#pragma once
// Water colours: a sample tube of ten bands and a board of tubes; three of them together
// make up the sample. The player picks three tubes, each pick marked at once; the third
// decides. A wrong triple costs 30 s (the sample is lost), and a time-out never ends a
// survival run.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/AnswerFeedback.h"
#include "game/core/CardBoardGame.h"
#include "game/games/g09_water_colours/TubeRules.h"

namespace game {

// Its cards are the tubes, each with "proveta/recipient" and "proveta/colors/1".."10"; a
// press picks a tube, and every third pick is one answer.
class WaterColoursGame : public CardBoardGame {
public:
    engine::GameObject* sampleBands = nullptr;  // the sample's bands, children 0..9
    std::vector<engine::Color> paletteColours;
    engine::Color pickedColour = engine::Color::Hex(0xFFE2B8);
    int pickCount = 0;
    std::array<int, 3> pickedTubes{};
    std::array<int, kPatterns> patternOrder{};
    std::vector<int> tubeOrder;  // tube numbers; the first three hold the solution

    WaterColoursGame();
    void OnCardPressed(int cardIndex) override;
    bool CheckChosenTubes() const;
    std::vector<BotMove> AutoplayMoves(bool correct) override;
    std::vector<const char*> MissingParts() const override;

    // The grid's column count at a difficulty.
    static int ColumnsFor(int difficulty);
    // Colours a band object: white and unmarked for -1, else palette colour k with its pattern.
    static void PaintBand(engine::GameObject* band, int paletteIndex);
    static Bands ReadBands(const engine::GameObject* tube);

protected:
    float TimeForDifficulty(int difficulty) const override { return difficulty == 1 ? 30.0f : 20.0f; }
    void ArrangeBoard(engine::GridLayoutGroup* grid) override;
    // One of the three tubes that make up the sample.
    bool IsRightCard(int cardIndex) const override;
    void BuildBoard() override;

private:
    // The feedback on the three tubes picked together, this game's one answer (the base's
    // PlayRightAnswer and PlayWrongAnswer show it on a single answer).
    void PlayRightPick();
    void PlayWrongPick();
    void ShowOnPicked(const char* state, AnswerFeedback::Kind kind);
    static void ColourTube(engine::GameObject* tube, engine::Color colour);
};

}  // namespace game
