#pragma once
// Cube tower: a tower of coloured cubes that the player turns with a slider, and a grid of
// flat pictures of towers; the one that shows this tower scores. Each tower is built at
// once (no pause before it); a wrong pick costs 8 s and leaves every picture open; nothing
// is disabled and no colour changes on feedback. Between towers the slider is locked and
// turned back.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/MiniGame.h"
#include "game/games/g07_cubes/TowerRules.h"

namespace engine {
class Camera;
class Slider;
}

namespace game {

class TowerView;

class G7_Cubes : public MiniGame {
public:
    TowerView* torreCubos = nullptr;             // the tower, drawn by its view
    engine::GameObject* zonaRotar = nullptr;     // what the slider turns
    engine::Slider* mainSlider = nullptr;
    engine::GameObject* left = nullptr;
    engine::GameObject* right = nullptr;
    std::array<engine::GameObject*, 12> arrayOpCubos{};  // the pictures; each one's parent is its grid cell
    engine::GameObject* opZone = nullptr;        // lays the cells out
    std::vector<engine::Color> arrayMaterials;
    engine::Camera* cm = nullptr;

    static constexpr std::array<const char*, 3> nomAlturesCubo{"altura1", "altura2", "altura3"};
    std::array<int, 12> posOpcions{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::array<int, 4> posOpcionsFacil{0, 1, 2, 3};
    std::array<int, 9> posOpcionsNormal{0, 1, 2, 3, 4, 5, 6, 7, 8};
    int TOTAL_OPTIONS = 12;
    float fieldOfView = 19;
    Tower tower{};                          // the tower of this repetition
    std::array<Tower, 12> pictures{};       // what each picture shows

    G7_Cubes();
    void InitGame();
    void CrearNivel();
    void OnChangeSlider();
    void OnClickOption(int numTouch);
    std::vector<BotMove> AutoplayMoves(bool correct) override;
    std::vector<const char*> MissingParts() const override;
    float zonaRotarYaw() const;

protected:
    float TimeForDifficulty(int) const override { return 15.0f; }
    void OnFirstActivation() override;
    void BuildBoard() override { CrearNivel(); }
    engine::GameObject* AnswerObject(int pos) override;
    engine::Sequence ResetLevel() override;

private:
    void ShowPicture(int k, const Tower& shown);
};

}  // namespace game
