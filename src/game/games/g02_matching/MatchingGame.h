#pragma once
// Matching: two zones of turned and scaled pictures, all different but one, which shows
// once in each zone; a tap on either copy scores. The difficulty sets the zones (6, 9 or
// 12 cards each); a wrong card costs 5 s (10 s above easy), stays disabled and is tinted
// red. The timer is 22 s throughout.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/MiniGame.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace game {

class MatchingGame : public MiniGame {
public:
    static constexpr int kMaxCards = 12;  // per zone; answers of zone B are numbered from here

    // The card model: makes card cardIndex of a zone at the grid's cell size, its button
    // calling OnZoneACardPressed or OnZoneBCardPressed, its picture on its face (CardPictureOf).
    std::function<engine::GameObject*(engine::GameObject* zone, int cardIndex, float cell, bool inZoneB)> cardModel;
    engine::Transform* zoneA = nullptr;
    engine::Transform* zoneB = nullptr;
    std::vector<std::string> cardPictures;  // pool picture names
    int cardsPerZone = 3;
    // Every picture is turned and scaled at random, between these scales.
    static constexpr float kSmallestPicture = 0.72f, kLargestPicture = 1.0f;
    std::string commonPicture;  // the resource name of the picture shown in both zones
    std::pair<int, int> commonCards{0, 0};  // the common picture's card in zone A, in zone B

    MatchingGame();
    void OnZoneACardPressed(int cardIndex);
    void OnZoneBCardPressed(int cardIndex);
    void OnCardPressed(int cardIndex, engine::Transform* zone);
    std::vector<BotMove> AutoplayMoves(bool correct) override;

    engine::GameObject* CardOf(engine::Transform* zone, int cardIndex) const;
    std::string CardPicture(engine::Transform* zone, int cardIndex) const;
    engine::Image* PictureOf(engine::Transform* zone, int cardIndex) const;

protected:
    float TimeForDifficulty(int) const override;
    void OnFirstActivation() override;
    void BuildBoard() override;
    engine::GameObject* AnswerObject(int pos) override;
    std::vector<const char*> MissingParts() const override;

private:
    std::vector<engine::GameObject*> cardsA_, cardsB_;
    int AnswerPosition(engine::Transform* zone, int cardIndex) const { return (zone == zoneB ? kMaxCards : 0) + cardIndex; }
};

}  // namespace game
