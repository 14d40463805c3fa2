#pragma once
// Picture detail: the sample shows a whole picture with one spot marked; the cards show
// close-ups of the same picture, each centred on another spot, and the player taps the
// one of the marked spot. One try only: a wrong card leaves 0.1 s, so the sample ends as
// a time-out. The feedback colours the card's picture.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/core/CardBoardGame.h"

namespace engine {
class Sprite;
}

namespace game {

// Its cards' pictures are clipped to the card; cardPictures names the detailed pictures.
class PictureDetailGame : public CardBoardGame {
public:
    engine::GameObject* sampleCard = nullptr;    // the sample card; its child 0 shows the whole picture
    engine::GameObject* spotMarkers = nullptr;  // one marker per spot, over the sample picture
    std::array<int, 8> cardSpots{0, 1, 2, 3, 4, 5, 6, 7};
    int rightCard = 0;
    // How much larger than the sample a close-up shows the picture (set by the card size).
    float zoom = 1.5f;

    PictureDetailGame();
    std::vector<const char*> MissingParts() const override;

    // Cards, timer and cell side by difficulty.
    static int CardsFor(int difficulty) { return difficulty == 1 ? 2 : difficulty == 2 ? 4 : 8; }

protected:
    float TimeForDifficulty(int difficulty) const override { return difficulty == 1 ? 25.0f : difficulty == 2 ? 30.0f : 40.0f; }
    void ArrangeBoard(engine::GridLayoutGroup* grid) override;
    bool IsRightCard(int cardIndex) const override { return cardIndex == rightCard; }
    void BuildBoard() override;
    // One wrong tap ends the sample: it leaves a tenth of a second on the clock.
    void ApplyPenalty() override { timeLeft = 0.1f; }

    // Shuffles the pictures once, for the first board too, and lines up their drawing.
    void ShuffleContent() override;
    // Draws one piece (a pool picture, then the scene made of them) per frame, the first
    // board's scene first: a whole scene at once would cost a frame about 13 ms.
    void Update() override;

private:
    std::vector<std::string> toDraw_;  // resource paths, in drawing order
    size_t nextToDraw_ = 0;
    std::vector<std::shared_ptr<engine::Sprite>> drawn_;
    // The order of the next board is already shuffled (at first activation, or when the
    // board before it was built, so that its picture could be scaled ahead).
    bool shuffledForFirst_ = false;
    // Starts scaling the next board's picture to its close-up size on a worker, once it is
    // drawn (never drawing it here: that is Update's, a piece a frame).
    void PrepareNextPicture();
    bool nextPrepared_ = false;
};

}  // namespace game
