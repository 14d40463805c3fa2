#include "game/games/g07_cube_tower/CubeTowerTemplate.h"

#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/GameTemplate.h"
#include "game/core/Palette.h"
#include "game/games/g07_cube_tower/CubeTowerGame.h"
#include "game/games/g07_cube_tower/TowerPicture.h"
#include "game/games/g07_cube_tower/TowerView.h"

namespace game {

using namespace game::ui;

const std::vector<engine::Color>& CubeMaterials() {
    static const std::vector<engine::Color> colours{
        engine::Color::Hex(0xD55E00),  // vermilion
        engine::Color::Hex(0x0072B2),  // blue
        engine::Color::Hex(0xF0E442),  // yellow
        engine::Color::Hex(0x56B4E9),  // sky blue
        engine::Color::Hex(0xCC79A7),  // purple
        engine::Color::Hex(0x009E73),  // green
    };
    return colours;
}

namespace {

void Stretch(engine::GameObject* o, float x0, float y0, float x1, float y1, float inset) {
    o->transform()->SetAnchors({x0, y0}, {x1, y1});
    o->transform()->anchoredPosition = {0, 0};
    o->transform()->sizeDelta = {-inset, -inset};
}

// A picture of a tower seen from above, as the tower's own floor: its plate with the 3 x 3
// places and the orange edge along its front (at the bottom, where the tower's plate has
// it when the slider is at rest), and in each place the top cube of its column. A cube
// lower down lies farther from the eye: smaller (and darker, see PictureColour). Every
// level keeps its nine places under "altura<level>/<place>", one over the other.
engine::GameObject* FlatPicture(engine::GameObject* cell, const std::string& name) {
    engine::GameObject* picture = Fill(cell, name, 12);
    auto* drawing = picture->AddComponent<TowerPicture>();
    drawing->raycastTarget = false;
    constexpr float kLeft = 0.09f, kTop = 0.03f, kSide = 0.82f, kPlace = kSide / 3;
    auto part = [&](engine::GameObject* parent, const std::string& partName, float x0, float y0, float x1, float y1,
                    engine::Color colour) {
        engine::GameObject* o = engine::GameObject::Create(partName, parent);
        Stretch(o, x0, y0, x1, y1, 0);
        auto* image = o->AddComponent<engine::Image>();
        image->SetColor(colour);
        image->cornerRadius = 0;
        image->raycastTarget = false;
        drawing->AddPart(image);
        return o;
    };
    part(picture, "floor", kLeft, kTop, kLeft + kSide, kTop + kSide, engine::Color::Hex(0xC9CBE0));
    part(picture, "front", kLeft, kTop + kSide + 0.015f, kLeft + kSide, kTop + kSide + 0.075f, palette::accent);
    for (int place = 1; place <= kPlacesPerLevel; ++place) {
        const float x = kLeft + ((place - 1) % 3) * kPlace, y = kTop + ((place - 1) / 3) * kPlace;
        part(picture, "tile" + std::to_string(place), x + 0.008f, y + 0.008f, x + kPlace - 0.008f, y + kPlace - 0.008f,
             engine::Color::Hex(0xE9EAF4));
    }
    for (int level = 1; level <= kLevels; ++level) {
        engine::GameObject* floor = engine::GameObject::Create(TowerRules::LevelName(level), picture);
        Stretch(floor, 0, 0, 1, 1, 0);
        const float inset = 0.012f + (kLevels - level) * 0.026f;
        for (int place = 1; place <= kPlacesPerLevel; ++place) {
            const float x = kLeft + ((place - 1) % 3) * kPlace, y = kTop + ((place - 1) / 3) * kPlace;
            engine::GameObject* cube = engine::GameObject::Create(std::to_string(place), floor);
            Stretch(cube, x + inset, y + inset, x + kPlace - inset, y + kPlace - inset, 0);
            auto* face = cube->AddComponent<engine::RawImage>();
            face->cornerRadius = 0;
            face->raycastTarget = false;
            drawing->AddPart(face);
            cube->SetActive(false);
        }
    }
    return picture;
}

engine::Slider* TurnSlider(engine::GameObject* parent, CubeTowerGame* game) {
    engine::Image* track = Box(parent, "mainSlider", palette::primarySoft, 8, kCenter, {-345, 300}, {380, 16});
    engine::GameObject* o = track->gameObject();
    engine::Image* fill = Box(o, "fill", palette::primary, 8, kLeft, {0, 0}, {0, 16});
    fill->raycastTarget = false;
    fill->gameObject()->transform()->SetAnchors({0, 0}, {0.5f, 1});
    fill->gameObject()->transform()->sizeDelta = {0, 0};
    engine::GameObject* handleArea = Fill(o, "handleArea");
    engine::Image* handle = Box(handleArea, "handle", engine::Color::White(), 18, kCenter, {0, 0}, {36, 36});
    handle->shadowAlpha = 0.25f;
    handle->raycastTarget = false;
    auto* slider = o->AddComponent<engine::Slider>();
    slider->fillRect = fill->gameObject();
    slider->handleRect = handle->gameObject();
    slider->SetRange(-180, 180);
    slider->SetValue(TowerRules::kRestYaw, false);
    slider->onValueChanged.AddListener([game](float) { game->OnSliderChanged(); });
    return slider;
}

}  // namespace

engine::GameObject* BuildCubeTowerTemplate(engine::GameObject* parent) {
    auto* game = BeginGameTemplate<CubeTowerGame>(parent, "G7_Cubes");
    engine::GameObject* root = game->gameObject();
    game->camera = root->AddComponent<engine::Camera>();
    game->cubeMaterials = CubeMaterials();

    engine::GameObject* zone = Node(root, "zonaRotar", kCenter, {-345, 0}, {500, 520});
    game->turningZone = zone;
    auto* view = zone->AddComponent<TowerView>();
    view->materials = game->cubeMaterials;
    view->raycastTarget = false;
    view->SetYaw(TowerRules::kRestYaw);
    game->towerView = view;

    game->turnSlider = TurnSlider(root, game);
    engine::Image* leftArrow = Icon(root, "left", "play", palette::primary, kCenter, {-565, 300}, 34);
    leftArrow->gameObject()->transform()->SetRotation(180);
    game->leftArrow = leftArrow->gameObject();
    game->rightArrow = Icon(root, "right", "play", palette::primary, kCenter, {-125, 300}, 34)->gameObject();

    engine::GameObject* pictureGrid = Node(root, "opZone", kCenter, {262, 30}, {830, 720});
    pictureGrid->transform()->SetLocalScale(0.84f);
    auto* grid = pictureGrid->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {190, 190};
    grid->spacing = {14, 14};
    grid->childAlignment = engine::TextAnchor::MiddleCenter;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    game->pictureGrid = pictureGrid;
    for (int k = 0; k < CubeTowerGame::kMaxPictures; ++k) {
        AnswerCardParts cell = AnswerCard(pictureGrid, "cell" + std::to_string(k), kCenter, {0, 0}, {190, 190},
                                          [game, k] { game->OnPicturePressed(k); });
        // The picture covers the card: its white face would only be drawn over. The cells
        // cast no shadow: twelve shadows (or one panel under them) would double the cost
        // of a frame while the tower turns at 1920 x 1080.
        cell.face->SetActive(false);
        cell.card->GetComponent<engine::RawImage>()->shadowAlpha = 0;
        game->pictureObjects[k] = FlatPicture(cell.card, "op" + std::to_string(k));
        // The check and cross stay above the picture.
        for (const char* mark : {"markOk", "markWrong"}) {
            if (engine::GameObject* sign = cell.card->Find(mark)) sign->SetAsLastSibling();
        }
        game->pictureObjects[k]->SetActive(false);
        cell.card->SetActive(false);
    }
    FinishGameTemplate(*game);
    return root;
}

}  // namespace game
