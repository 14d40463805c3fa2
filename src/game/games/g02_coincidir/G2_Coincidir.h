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

class G2_Coincidir : public MiniGame {
public:
    static constexpr int kMaxCards = 12;  // per zone; answers of zone B are numbered from here

    // The card model: makes card numCarta of a zone at the grid's cell size, its button
    // calling onClickCartaZonaA or B, its picture in the child "face/Imatge".
    std::function<engine::GameObject*(engine::GameObject* zone, int numCarta, float cell, bool zoneB)> cardModel;
    engine::Transform* zonaA = nullptr;
    engine::Transform* zonaB = nullptr;
    std::vector<std::string> texturasCartas;  // pool picture names
    int NUM_ELEMENTOS = 3;
    bool APPLY_ROTATION = false;
    engine::Vec2 rangeScale{0.72f, 1.0f};
    std::string TEXTURE_NAME;  // the resource name of the picture shown in both zones
    std::pair<int, int> commonCards{0, 0};  // zone A's card a, zone B's card p

    G2_Coincidir();
    void onClickCartaZonaA(int numCarta);
    void onClickCartaZonaB(int numCarta);
    void onClickCarta(int numCarta, engine::Transform* zona);
    void CloseInit();
    std::vector<BotMove> AutoplayMoves(bool correct) override;

    engine::GameObject* CardOf(engine::Transform* zona, int numCarta) const;
    std::string CardPicture(engine::Transform* zona, int numCarta) const;
    engine::Image* PictureOf(engine::Transform* zona, int numCarta) const;

protected:
    float TimeForDifficulty(int) const override;
    void OnFirstActivation() override;
    void BuildBoard() override;
    engine::GameObject* AnswerObject(int pos) override;
    engine::Graphic* FeedbackTarget(int pos) override;
    std::vector<const char*> MissingParts() const override;

private:
    std::vector<engine::GameObject*> cardsA_, cardsB_;
    int Position(engine::Transform* zona, int numCarta) const { return (zona == zonaB ? kMaxCards : 0) + numCarta; }
};

}  // namespace game
