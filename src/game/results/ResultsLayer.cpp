#include "game/results/ResultsLayer.h"

#include <cstdio>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameHelper.h"
#include "game/core/Palette.h"
#include "game/core/UiKit.h"
#include "game/modes/Exit.h"
#include "game/modes/SurvivalGame.h"
#include "game/modes/TestGame.h"
#include "game/shell/LocalizationText.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

namespace {
class ResultsScore : public engine::Component {
public:
    engine::Text* points = nullptr;

protected:
    void OnEnable() override {
        float score = GameHelper::SURVIVOR ? SurvivalGame::SCORE : TestGame::SCORE;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.2f", score);
        points->SetText(std::string(buffer) + " " + LocalizationText::GetText("rnk_points"));
    }
};
}  // namespace

engine::GameObject* BuildResultsLayer(engine::GameObject* parent) {
    engine::GameObject* layer = Fill(parent, "winLayer");
    Scrim(layer, "scrim");
    engine::GameObject* card = Card(layer, "card", kCenter, {0, 0}, {640, 420})->gameObject();
    Icon(card, "trophy", "trophy", palette::accent, kTop, {0, 80}, 88);
    Label(card, "txtTitle", LocalizationText::GetText("txt_results"), palette::type::title, palette::text, TextAlign::MiddleCenter,
          kTop, {0, 170}, {560, 56}, engine::FontWeight::Bold);
    auto* score = layer->AddComponent<ResultsScore>();
    score->points = Label(card, "txtPoints", "", palette::type::score, palette::primary, TextAlign::MiddleCenter, kCenter,
                          {0, 40}, {560, 80}, engine::FontWeight::Bold);
    engine::Button* exit = MakeButton(card, "btnExit", LocalizationText::GetText("txt_exit"), ButtonStyle::Primary, kBottom,
                                      {0, -60}, {300, 64}, "home");
    exit->gameObject()->AddComponent<Exit>()->showIntestitial = true;
    return layer;
}

}  // namespace game
