/*
 * Builds the node tree of the arithmetic game and stores the nodes its controller works with in
 * the controller's own fields. BeginGameTemplate comes first because the camera, the slots and the
 * button callbacks all hang on the controller it returns. FinishGameTemplate comes last, when the
 * fields are set and the option cards exist.
 */
#include "game/games/g05_mental_arithmetic/MentalArithmeticTemplate.h"

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/core/Palette.h"
#include "game/core/GameTemplate.h"
#include "game/games/g05_mental_arithmetic/MentalArithmeticGame.h"

namespace game {

using engine::TextAlign;
using namespace game::ui;

namespace {
// The slot holds a number and, over the same centre, a "?" box that starts inactive, so the number
// shows until "incognita" is activated. The card's own object is returned, which keeps both
// children within reach by name.
engine::GameObject* NumberSlot(engine::GameObject* parent, const std::string& name, float x) {
    engine::RawImage* card = Card(parent, name, kCenter, {x, -100}, {170, 170});
    engine::GameObject* slot = card->gameObject();
    Label(slot, "txt", "0", 64, palette::text, TextAlign::MiddleCenter, kCenter, {0, 0}, {160, 120}, engine::FontWeight::Bold);
    engine::Image* unknown = Box(slot, "incognita", palette::accent, 14, kCenter, {0, 0}, {130, 130});
    Label(unknown->gameObject(), "mark", "?", 72, engine::Color::White(), TextAlign::MiddleCenter, kCenter, {0, 0}, {120, 120},
          engine::FontWeight::Bold);
    unknown->gameObject()->SetActive(false);
    return slot;
}
}  // namespace

engine::GameObject* BuildMentalArithmeticTemplate(engine::GameObject* parent) {
    auto* game = BeginGameTemplate<MentalArithmeticGame>(parent, "G5_Math");
    engine::GameObject* root = game->gameObject();
    game->camera = root->AddComponent<engine::Camera>();

    engine::GameObject* area = Fill(root, "screenScale");
    game->playArea = area;

    game->numberSlots[0] = NumberSlot(area, "num1", -380);
    // The row's centres run -380, -190, 0, 190, 380. The cards end at -295 and begin again at -85,
    // so a 120 wide sign has 45 units free on each side.
    game->operationSign = Label(area, "txtOperacio", "+", 72, palette::primary, TextAlign::MiddleCenter, kCenter, {-190, -100},
                              {120, 120}, engine::FontWeight::Bold);
    game->numberSlots[1] = NumberSlot(area, "num2", 0);
    Label(area, "txtEquals", "=", 72, palette::primary, TextAlign::MiddleCenter, kCenter, {190, -100}, {120, 120},
          engine::FontWeight::Bold);
    game->numberSlots[2] = NumberSlot(area, "result", 380);

    engine::GameObject* options = Node(area, "arrayBtnOptions", kCenter, {0, 170}, {1040, 150});
    game->optionButtons = options;
    for (int k = 0; k < 4; ++k) {
        // Centres fall at -390, -130, 130 and 390; with 220 wide cards that leaves gaps of 40 and
        // spans 1000 of the row's 1040. The callback copies k, so each card reports its own index.
        AnswerCardParts option = AnswerCard(options, "option" + std::to_string(k), kCenter, {-390.0f + 260.0f * k, 0},
                                            {220, 140}, [game, k] { game->OnOptionPressed(k); });
        Label(option.face, "txt", "0", 56, palette::text, TextAlign::MiddleCenter, kCenter, {0, 0}, {200, 110},
              engine::FontWeight::Bold);
    }
    FinishGameTemplate(*game);
    return root;
}

}  // namespace game
