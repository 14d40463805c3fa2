/*
 * Runs the rounds of the tower game: a random coloured tower goes to the view, one picture copies
 * it and the rest are made to differ from it. The shuffled posOpcions ties the methods together,
 * since its first entry is the index of the right picture: CrearNivel fills that picture,
 * OnClickOption compares with it and AutoplayMoves points to it. InitGame must have set
 * TOTAL_OPTIONS before CrearNivel reads it. After an answer round, ResetLevel turns the tower back
 * and either starts the next repetition or finishes the game.
 */
#include "game/games/g07_cubes/G7_Cubes.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/GameHelper.h"
#include "game/core/GameTemplate.h"
#include "game/games/g07_cubes/TowerView.h"

namespace game {

G7_Cubes::G7_Cubes() {
    TIME_PROGRESS_BAR = 15;
    timeLeft = TIME_PROGRESS_BAR;
    STOP_GAME = true;
    rules.penalty = {8, 8, 8};
    rules.disablesRight = false;
    rules.disablesWrong = false;
    pacing = {.firstWait = -1, .nextWait = -1, .countFirst = true, .resetWait = 0.5f, .coverWait = 1.0f};
    feedback.wrongVolume = 1.0f;
    feedback.tintOnRight = false;
    feedback.tintOnWrong = false;
    // A negative material means no cube at that place, so the tower starts empty.
    tower.fill(-1);
}

void G7_Cubes::OnFirstActivation() {
    fieldOfView = TowerRules::FieldOfViewFor(cm ? cm->aspect() : 16.0f / 9.0f);
    if (torreCubos) torreCubos->SetFieldOfView(fieldOfView);
    InitGame();
}

// The difficulty's number of pictures and their size; the first tower follows at once
// (from the shared first repetition, which waits for nothing here).
void G7_Cubes::InitGame() {
    const int d = GameHelper::DIFICULTAD;
    TOTAL_OPTIONS = d == 1 ? 4 : d == 2 ? 9 : 12;
    if (auto* grid = opZone ? opZone->GetComponent<engine::GridLayoutGroup>() : nullptr) {
        // Four pictures make 2 x 2 and nine make 3 x 3. The hardest setting keeps the template's
        // 190 x 190 cells, in four columns.
        if (d == 1) grid->cellSize = {300, 300};
        if (d == 2) grid->cellSize = {225, 225};
        grid->constraintCount = d == 1 ? 2 : d == 2 ? 3 : 4;
    }
}

void G7_Cubes::CrearNivel() {
    GameHelper::RandomizeArray(posOpcions);
    // With 4 or 9 options the front of posOpcions is overwritten by a shuffle of just 0-3 or 0-8,
    // so the first grid cells are used. If posOpcionsFacil comes out as 2, 0, 3, 1, picture 2 is
    // right and 0, 3 and 1 are wrong. The entries behind may then repeat, but the loop below stops
    // at TOTAL_OPTIONS.
    if (TOTAL_OPTIONS == 4) {
        GameHelper::RandomizeArray(posOpcionsFacil);
        std::copy(posOpcionsFacil.begin(), posOpcionsFacil.end(), posOpcions.begin());
    } else if (TOTAL_OPTIONS == 9) {
        GameHelper::RandomizeArray(posOpcionsNormal);
        std::copy(posOpcionsNormal.begin(), posOpcionsNormal.end(), posOpcions.begin());
    }
    const int materials = static_cast<int>(arrayMaterials.size());
    tower = TowerRules::Colour(TowerRules::MakeLayout(), materials);
    if (torreCubos) torreCubos->SetTower(tower);

    // The wrong pictures share one new layout, each cube in a colour of its own; none of
    // them may look like the tower from above, so only one picture is right.
    const std::array<bool, kPlaces> wrongLayout = TowerRules::MakeLayout();
    for (int k = 0; k < TOTAL_OPTIONS; ++k) {
        const int picture = posOpcions[k];
        if (k == 0) {
            pictures[picture] = tower;
        } else {
            pictures[picture] = TowerRules::Colour(wrongLayout, materials);
            TowerRules::MakeDistinct(tower, pictures[picture], materials);
        }
        ShowPicture(picture, pictures[picture]);
    }
    if (opZone) LayOutNow(opZone);
}

void G7_Cubes::ShowPicture(int k, const Tower& shown) {
    engine::GameObject* picture = arrayOpCubos[k];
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
            if (material >= 0 && material < static_cast<int>(arrayMaterials.size())) {
                image->GetComponent<engine::RawImage>()->SetColor(arrayMaterials[material]);
            }
            // The cube objects are reused from tower to tower, so an empty place must be switched
            // off as well as a filled one on.
            image->SetActive(material >= 0);
        }
    }
    picture->SetActive(true);
}

void G7_Cubes::OnChangeSlider() {
    if (!mainSlider) return;
    const float value = mainSlider->value();
    // The slider's value is the yaw itself, with no conversion, so the slider's range sets how far
    // the tower turns.
    if (torreCubos) torreCubos->SetYaw(value);
    const SliderHints hints = TowerRules::HintsFor(value, mainSlider->minValue(), mainSlider->maxValue());
    if (left) left->SetActive(hints.left);
    if (right) right->SetActive(hints.right);
}

float G7_Cubes::zonaRotarYaw() const { return torreCubos ? torreCubos->yaw() : 0; }

void G7_Cubes::OnClickOption(int numTouch) {
    if (numTouch < 0 || numTouch >= 12) return;
    // The template's cell k passes k, a picture index and not a place in the shuffle, so it is
    // compared with the value of posOpcions[0].
    OnAnswer(numTouch, numTouch == posOpcions[0]);
}

engine::Sequence G7_Cubes::ResetLevel() {
    // The slider stays locked for the full 1.5 s: half a second before loadingLayer comes on and
    // one second after, so the player can't turn the tower between rounds.
    if (mainSlider) mainSlider->SetInteractable(false);
    co_await engine::Wait(0.5f);
    if (loadingLayer) loadingLayer->SetActive(true);
    co_await engine::Wait(1.0f);
    if (mainSlider) {
        // The same angle as the template's starting value, so each later tower is first seen from
        // the side the first one was.
        mainSlider->SetValue(-30);
        mainSlider->SetInteractable(true);
    }
    if (ACTUAL_REPETITION < TOTAL_REPETITIONS) StartCoroutine(init(pacing.nextWait));
    else FinishGame();
}

engine::GameObject* G7_Cubes::AnswerObject(int pos) {
    if (pos < 0 || pos >= 12 || !arrayOpCubos[pos]) return nullptr;
    // The cell is returned rather than the picture, since the card carries the click and the check
    // and cross marks.
    return arrayOpCubos[pos]->parent();
}

std::vector<const char*> G7_Cubes::MissingParts() const {
    std::vector<const char*> missing = MiniGame::MissingParts();
    if (!torreCubos) missing.push_back("torreCubos");
    if (!mainSlider) missing.push_back("mainSlider");
    if (!opZone) missing.push_back("opZone");
    if (std::any_of(arrayOpCubos.begin(), arrayOpCubos.end(), [](engine::GameObject* p) { return !p; })) {
        missing.push_back("arrayOpCubos");
    }
    // With fewer than two colours, a wrong picture could not differ from the tower by colour
    // alone.
    if (arrayMaterials.size() < 2) missing.push_back("arrayMaterials");
    return missing;
}

std::vector<MiniGame::BotMove> G7_Cubes::AutoplayMoves(bool correct) {
    if (STOP_GAME) return {};
    if (correct) return {{AnswerObject(posOpcions[0])}};
    // Nothing is disabled, so a wrong picture is always there to pick again.
    if (TOTAL_OPTIONS > 1) return {{AnswerObject(posOpcions[1])}};
    return {};
}

}  // namespace game
