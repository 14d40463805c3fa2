#pragma once
// Picture slice: the sample card shows only a slice of one picture (a quarter, an eighth
// or a twentieth of it, cut from the left, from the top or as a sweep); the player taps
// the card whose whole picture the slice comes from. It follows the shared contract, with
// a wrong answer costing 8 s.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/MiniGame.h"

namespace engine {
class Sprite;
}

namespace game {

class PictureSliceGame : public MiniGame {
public:
    engine::GameObject* board = nullptr;        // holds the cards; has a grid layout
    engine::GameObject* sampleCard = nullptr;  // the sample card; its child 0 is the filled image
    // Makes card i of a side under the board; its picture is the image "face/Imatge".
    std::function<engine::GameObject*(engine::GameObject* board, int i, float side)> cardModel;
    std::vector<std::string> cardPictures;    // pool picture names
    std::vector<engine::GameObject*> cards;
    int cardCount = 8;
    int rightCard = 0;
    int fillOrigin = 0;

    PictureSliceGame();
    void OnCardPressed(int cardIndex);
    std::vector<BotMove> AutoplayMoves(bool correct) override;
    std::vector<const char*> MissingParts() const override;
    // The picture a card shows, as its resource name.
    std::string PictureOf(int cardIndex) const;
    std::string SampleName() const;

protected:
    float TimeForDifficulty(int) const override { return 25.0f; }
    void OnFirstActivation() override;
    void BuildBoard() override;
    engine::GameObject* AnswerObject(int pos) override;

    // Shuffles the pool once, for the first board too.
    void ShuffleContent() override;
    // Draws one pool picture per frame, the first board's first: sixteen new pictures at
    // once would cost a frame about 20 ms.
    void Update() override;

private:
    void CreateCards(float side);
    size_t nextToDraw_ = 0;
    bool shuffledForFirst_ = false;
    // The picture trimmed to its drawing, kept by name: the sample's slice then always
    // starts on the drawing.
    std::shared_ptr<engine::Sprite> Trimmed(const std::string& name);
    std::map<std::string, std::shared_ptr<engine::Sprite>> trimmed_;
    float fillAmount_ = 0.25f;
};

}  // namespace game
