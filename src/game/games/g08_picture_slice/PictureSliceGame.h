#pragma once
// Picture slice: the sample card shows only a slice of one picture (a quarter, an eighth
// or a twentieth of its drawing, cut from the left, from the top or as a sweep), centred
// on the card; the player taps the card whose whole picture the slice comes from. Every
// slice shown passes SliceCheck: enough of the drawing, and unlike the same slice of every
// other card. It follows the shared contract, with a wrong answer costing 8 s.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/CardBoardGame.h"
#include "game/games/g08_picture_slice/SliceCheck.h"

namespace engine {
class Sprite;
}

namespace game {

class PictureSliceGame : public CardBoardGame {
public:
    engine::GameObject* sampleCard = nullptr;  // the sample card; its child 0 is the filled image
    int rightCard = 0;
    int fillOrigin = 0;

    PictureSliceGame();
    std::vector<const char*> MissingParts() const override;
    // The name of the picture the slice is cut from ("" when none).
    std::string SampleName() const;

protected:
    float TimeForDifficulty(int) const override { return 25.0f; }
    void ArrangeBoard(engine::GridLayoutGroup* grid) override;
    bool IsRightCard(int cardIndex) const override;
    void BuildBoard() override;

    // Shuffles the pool once, for the first board too.
    void ShuffleContent() override;
    // Draws one pool picture per frame, the first board's first (sixteen new pictures at
    // once would cost a frame about 20 ms), then makes the large copies a big window shows.
    void Update() override;

private:
    size_t nextToDraw_ = 0;
    size_t nextToScale_ = 0;
    bool shuffledForFirst_ = false;
    // The picture trimmed to its drawing, kept by name: the sample's slice then always
    // starts on the drawing.
    std::shared_ptr<engine::Sprite> Trimmed(const std::string& name);
    std::map<std::string, std::shared_ptr<engine::Sprite>> trimmed_;
    // The rule's reading of a picture's drawing, by name.
    const SliceCheck::Picture& Checked(const std::string& name);
    std::map<std::string, SliceCheck::Picture> checked_;
    // The picture as large as it is shown in a box of that many canvas units a side: itself
    // when it is large enough, else a copy scaled up sharply (the emoji font draws at one
    // size only), kept by name and size.
    std::shared_ptr<engine::Sprite> AtShownSize(const std::shared_ptr<engine::Sprite>& picture, float boxSide);
    std::map<std::pair<std::string, int>, std::shared_ptr<engine::Sprite>> shown_;
    void ShowPictures();
    // Moves the sample so that the part its cut shows sits in the middle of its card.
    void CentreSlice(engine::Image* sample);
    float CardPictureSide() const;
    engine::Vec2 sampleHome_{0, 0};
    bool sampleHomeKnown_ = false;
    float fillAmount_ = 0.25f;
};

}  // namespace game
