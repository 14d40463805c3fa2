#pragma once
// Same picture: a sample card shows one picture and the player taps the board card that
// shows it. The difficulty sets the board (9, 16 or 30 cards) and the timer (20, 15 or
// 10 s); a wrong card costs 8 s and stays disabled. Otherwise the shared contract.
#include <string>

#include "game/core/CardBoardGame.h"

namespace game {

class SamePictureGame : public CardBoardGame {
public:
    engine::GameObject* sampleCard = nullptr;  // the sample card; its child 0 shows the sample
    int rightCard = 0;

    SamePictureGame();

    // The picture the sample shows ("" when none).
    std::string SamplePicture() const;

protected:
    float TimeForDifficulty(int difficulty) const override;
    void ArrangeBoard(engine::GridLayoutGroup* grid) override;
    // Told apart by name, so two pool entries of one picture are the same answer.
    bool IsRightCard(int cardIndex) const override;
    void BuildBoard() override;
    std::vector<const char*> MissingParts() const override;
};

}  // namespace game
