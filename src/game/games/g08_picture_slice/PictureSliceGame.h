#pragma once
// Picture slice: the sample card shows only a slice of one picture (a quarter, an eighth
// or a twentieth of it, cut from the left, from the top or as a sweep); the player taps
// the card whose whole picture the slice comes from. It follows the shared contract, with
// a wrong answer costing 8 s.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/CardBoardGame.h"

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
    // Draws one pool picture per frame, the first board's first: sixteen new pictures at
    // once would cost a frame about 20 ms.
    void Update() override;

private:
    size_t nextToDraw_ = 0;
    bool shuffledForFirst_ = false;
    // The picture trimmed to its drawing, kept by name: the sample's slice then always
    // starts on the drawing.
    std::shared_ptr<engine::Sprite> Trimmed(const std::string& name);
    std::map<std::string, std::shared_ptr<engine::Sprite>> trimmed_;
    float fillAmount_ = 0.25f;
};

}  // namespace game
