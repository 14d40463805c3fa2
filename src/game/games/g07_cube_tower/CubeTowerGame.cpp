/*
 * Runs the rounds of a matching puzzle: a random tower that the player can turn, and a grid of top
 * views of which one belongs to it. BuildLevel makes the tower, hands it to the view and spreads
 * the right and wrong pictures over the cells through pictureOrder, whose first entry is the right
 * cell for the whole round. OnPicturePressed and AutoplayMoves read that same entry, so the order
 * must not change until the next BuildLevel. FinishRepetition then turns the tower back and starts
 * the next round or ends the game.
 */
#include "game/games/g07_cube_tower/CubeTowerGame.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/GameHelper.h"
#include "game/core/GameTemplate.h"
#include "game/games/g07_cube_tower/TowerView.h"

namespace game {

CubeTowerGame::CubeTowerGame() {
    timeLimit = 15;
    timeLeft = timeLimit;
    stopped = true;
    rules.penalty = {8, 8, 8};
    rules.disablesRight = false;
    rules.disablesWrong = false;
    pacing = {.firstWait = -1, .nextWait = -1, .countFirst = true, .resetWait = 0.5f, .coverWait = 1.0f};
    feedback.wrongVolume = 1.0f;
    // -1 marks an empty place; the zeros of a plain Tower{} would mean cubes of material 0.
    tower.fill(-1);
}

void CubeTowerGame::OnFirstActivation() {
    fieldOfView = TowerRules::FieldOfViewFor(camera ? camera->aspect() : 16.0f / 9.0f);
    if (towerView) towerView->SetFieldOfView(fieldOfView);
    ApplyDifficulty();
}

// The difficulty's number of pictures and their size; the first tower follows at once
// (from the shared first repetition, which waits for nothing here).
void CubeTowerGame::ApplyDifficulty() {
    // The columns follow the count: 4 pictures make 2 x 2, 9 make 3 x 3 and 12 make 4 columns of
    // 3. The last case sets no cell size, so the grid keeps the one it already has.
    const int d = GameHelper::difficulty;
    pictureCount = d == 1 ? 4 : d == 2 ? 9 : kMaxPictures;
    if (auto* grid = pictureGrid ? pictureGrid->GetComponent<engine::GridLayoutGroup>() : nullptr) {
        if (d == 1) grid->cellSize = {300, 300};
        if (d == 2) grid->cellSize = {225, 225};
        grid->constraintCount = d == 1 ? 2 : d == 2 ? 3 : 4;
    }
}

void CubeTowerGame::BuildLevel() {
    GameHelper::Shuffle(pictureOrder);
    // Smaller boards overwrite the front of the order with a shuffle of 0..3 or 0..8, so that only
    // the first cells are used. Just the first pictureCount entries count afterwards; the rest may
    // repeat them.
    if (pictureCount == 4) {
        GameHelper::Shuffle(easyPictureOrder);
        std::copy(easyPictureOrder.begin(), easyPictureOrder.end(), pictureOrder.begin());
    } else if (pictureCount == 9) {
        GameHelper::Shuffle(normalPictureOrder);
        std::copy(normalPictureOrder.begin(), normalPictureOrder.end(), pictureOrder.begin());
    }
    const int materials = static_cast<int>(cubeMaterials.size());
    tower = TowerRules::Colour(TowerRules::MakeLayout(), materials);
    if (towerView) towerView->SetTower(tower);

    // Each picture is a tower seen from above; only the right one is this tower's.
    const std::vector<Tower> wrong =
        TowerRules::WrongPictures(tower, pictureCount, materials, TowerRules::ChangesFor(GameHelper::difficulty));
    // With an order starting 2, 0, 3, 1, picture 2 gets the true top view and picture 0 gets
    // wrong[0]. This needs at least pictureCount - 1 wrong towers.
    for (int k = 0; k < pictureCount; ++k) {
        const int picture = pictureOrder[k];
        shownTowers[picture] = k == 0 ? TowerRules::TopView(tower) : wrong[k - 1];
        ShowPicture(picture, shownTowers[picture]);
    }
    if (pictureGrid) LayOutNow(pictureGrid);
}

void CubeTowerGame::ShowPicture(int k, const Tower& shown) {
    engine::GameObject* picture = pictureObjects[k];
    if (!picture) return;
    engine::GameObject* cell = picture->parent();
    if (cell) {
        cell->SetActive(true);
        ResetAnswer(cell);
        if (auto* frame = cell->GetComponent<engine::RawImage>()) frame->SetEnabled(true);
    }
    for (int level = 1; level <= kLevels; ++level) {
        for (int place = 1; place <= kPlacesPerLevel; ++place) {
            engine::GameObject* image = picture->Find(TowerRules::PlacePath(level, place));
            if (!image) continue;
            const int material = shown[TowerRules::Index(level, place)];
            if (material >= 0 && material < static_cast<int>(cubeMaterials.size())) {
                image->GetComponent<engine::RawImage>()->SetColor(PictureColour(cubeMaterials[material], level));
            }
            // Cells are reused from tower to tower, so an empty place has to hide the cube left
            // there by the last one.
            image->SetActive(material >= 0);
        }
    }
    picture->SetActive(true);
}

// Alpha is left alone: a red of 1.0 at level 1 becomes 0.68 and stays as opaque as before.
engine::Color CubeTowerGame::PictureColour(engine::Color material, int level) {
    // Seen from above, a lower cube lies farther away: darker, as the tower's shade has it.
    const float shade = level >= 3 ? 1.0f : level == 2 ? 0.84f : 0.68f;
    return {material.r * shade, material.g * shade, material.b * shade, material.a};
}

void CubeTowerGame::OnSliderChanged() {
    if (!turnSlider) return;
    // The slider's value is used directly as the yaw in degrees.
    const float value = turnSlider->value();
    if (towerView) towerView->SetYaw(value);
    const SliderHints hints = TowerRules::HintsFor(value, turnSlider->minValue(), turnSlider->maxValue());
    if (leftArrow) leftArrow->SetActive(hints.left);
    if (rightArrow) rightArrow->SetActive(hints.right);
}

float CubeTowerGame::towerYaw() const { return towerView ? towerView->yaw() : 0; }

// The argument is the cell's own number, not its rank in pictureOrder.
void CubeTowerGame::OnPicturePressed(int picture) {
    if (picture < 0 || picture >= kMaxPictures) return;
    OnAnswer(picture, picture == pictureOrder[0]);
}

engine::Sequence CubeTowerGame::FinishRepetition() {
    // Locked before the first wait, so the tower cannot be turned by hand while the round closes.
    // The slider goes back to rest only 1.5 s later, once the loading layer has been up for a
    // second.
    if (turnSlider) turnSlider->SetInteractable(false);
    co_await engine::Wait(0.5f);
    if (loadingLayer) loadingLayer->SetActive(true);
    co_await engine::Wait(1.0f);
    if (turnSlider) {
        turnSlider->SetValue(TowerRules::kRestYaw);
        turnSlider->SetInteractable(true);
    }
    if (currentRepetition < totalRepetitions) StartCoroutine(PlayRepetition(pacing.nextWait));
    else FinishGame();
}

// Gives the grid cell around the picture, the same object that ShowPicture resets.
engine::GameObject* CubeTowerGame::AnswerObject(int pos) {
    if (pos < 0 || pos >= kMaxPictures || !pictureObjects[pos]) return nullptr;
    return pictureObjects[pos]->parent();
}

std::vector<const char*> CubeTowerGame::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!towerView) missing.push_back("towerView");
    if (!turnSlider) missing.push_back("turnSlider");
    if (!pictureGrid) missing.push_back("pictureGrid");
    // One entry stands for the whole array, however many pictures are unset.
    if (std::any_of(pictureObjects.begin(), pictureObjects.end(), [](engine::GameObject* p) { return !p; })) {
        missing.push_back("pictureObjects");
    }
    if (cubeMaterials.size() < 2) missing.push_back("cubeMaterials");
    return missing;
}

std::vector<MiniGame::BotMove> CubeTowerGame::AutoplayMoves(bool correct) {
    if (stopped) return {};
    if (correct) return {{AnswerObject(pictureOrder[0])}};
    // Nothing is disabled, so a wrong picture is always there to pick again.
    if (pictureCount > 1) return {{AnswerObject(pictureOrder[1])}};
    return {};
}

}  // namespace game
