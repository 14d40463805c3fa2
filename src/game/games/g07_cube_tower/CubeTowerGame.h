#pragma once
// Cube tower: a tower of coloured cubes that the player turns with a slider, and a grid of
// pictures of towers seen from above (each column's top cube, lower ones smaller and
// darker, on the floor with its front edge); the one that shows this tower scores. Each tower is built at
// once (no pause before it); a wrong pick costs 8 s and leaves every picture open; nothing
// is disabled and no colour changes on feedback. Between towers the slider is locked and
// turned back.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/MiniGame.h"
#include "game/games/g07_cube_tower/TowerRules.h"

namespace engine {
class Camera;
class Slider;
}

namespace game {

class TowerView;

class CubeTowerGame : public MiniGame {
public:
    TowerView* towerView = nullptr;             // the tower, drawn by its view
    engine::GameObject* turningZone = nullptr;     // what the slider turns
    engine::Slider* turnSlider = nullptr;
    engine::GameObject* leftArrow = nullptr;
    engine::GameObject* rightArrow = nullptr;
    static constexpr int kMaxPictures = 12;  // the hardest board's
    std::array<engine::GameObject*, kMaxPictures> pictureObjects{};  // the pictures; each one's parent is its grid cell
    engine::GameObject* pictureGrid = nullptr;        // lays the cells out
    std::vector<engine::Color> cubeMaterials;
    engine::Camera* camera = nullptr;

    std::array<int, kMaxPictures> pictureOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::array<int, 4> easyPictureOrder{0, 1, 2, 3};
    std::array<int, 9> normalPictureOrder{0, 1, 2, 3, 4, 5, 6, 7, 8};
    int pictureCount = kMaxPictures;
    float fieldOfView = 19;
    Tower tower{};                          // the tower of this repetition
    std::array<Tower, kMaxPictures> shownTowers{};       // what each picture shows: a top view

    CubeTowerGame();
    void ApplyDifficulty();
    void BuildLevel();
    void OnSliderChanged();
    void OnPicturePressed(int picture);
    std::vector<BotMove> AutoplayMoves(bool correct) override;
    std::vector<const char*> MissingParts() const override;
    float towerYaw() const;
    // The colour a picture gives a cube of that material at level 1..3.
    static engine::Color PictureColour(engine::Color material, int level);

protected:
    float TimeForDifficulty(int) const override { return 15.0f; }
    void OnFirstActivation() override;
    void BuildBoard() override { BuildLevel(); }
    engine::GameObject* AnswerObject(int pos) override;
    engine::Sequence FinishRepetition() override;

private:
    void ShowPicture(int k, const Tower& shown);
};

}  // namespace game
