#include "game/shell/LeaderboardLayer.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/fx/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Palette.h"
#include "game/core/UiKit.h"
#include "engine/ui/BackAction.h"
#include "game/scores/LocalScoreTable.h"
#include "game/scores/ScoreWidgets.h"
#include "game/shell/LeaderboardScreen.h"
#include "game/core/LocalizationText.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

namespace {

// Lives on a mode button's "selected" overlay. The overlay turns the button into its quiet
// look (the mode not shown), so the label and icon switch to ink that reads on it.
class ModeButtonInk : public engine::Component {
public:
    engine::Text* label = nullptr;
    engine::Image* icon = nullptr;

protected:
    void OnEnable() override { Paint(palette::primary); }
    void OnDisable() override { Paint(engine::Color::White()); }

private:
    void Paint(engine::Color ink) {
        if (label) label->SetColor(ink);
        if (icon) icon->SetColor(ink);
    }
};

engine::GameObject* ModeButton(engine::GameObject* card, int mode, const char* key, const char* icon, LeaderboardScreen* board) {
    engine::Button* button = MakeButton(card, "btnTipoRanking" + std::to_string(mode), LocalizationText::GetText(key),
                                        ButtonStyle::Primary, kTopLeft, {48, 152.0f + 88.0f * mode}, {336, 72}, icon);
    button->AddListener([board, mode] { board->OnClickMode(mode); });
    engine::GameObject* o = button->gameObject();

    // The overlay sits between the face and the label, so the label stays readable on it.
    engine::GameObject* overlay = Fill(o, "selected");
    auto* wash = overlay->AddComponent<engine::RawImage>();
    wash->SetColor(palette::primarySoft);
    wash->cornerRadius = palette::buttonRadius;
    wash->raycastTarget = false;
    engine::GameObject* iconObject = o->Find("Icon");
    engine::GameObject* textObject = o->Find("Text");
    iconObject->SetAsLastSibling();
    textObject->SetAsLastSibling();
    auto* ink = overlay->AddComponent<ModeButtonInk>();
    ink->label = textObject->GetComponent<engine::Text>();
    ink->icon = iconObject->GetComponent<engine::Image>();
    return o;
}

}  // namespace

engine::GameObject* BuildLeaderboardLayer(engine::GameObject* parent, std::function<void()> onClose) {
    // The controller wakes (and fills the lists) only once everything below is wired.
    engine::BuildScope scope;

    engine::GameObject* layer = Fill(parent, "leaderboardLayer");
    auto* board = layer->AddComponent<LeaderboardScreen>();
    Scrim(layer, "scrim");

    engine::GameObject* card = Card(layer, "card", kCenter, {0, 0}, {1136, 648})->gameObject();

    // Title row.
    Icon(card, "icon", "trophy", palette::accent, kTopLeft, {48, 36}, 52);
    Label(card, "txtTitle", LocalizationText::GetText("menu_ranking"), palette::type::title, palette::text,
          TextAlign::MiddleLeft, kTopLeft, {116, 34}, {640, 56}, engine::FontWeight::Bold);
    engine::Button* close = IconButton(card, "btnClose", "close", ButtonStyle::Quiet, kTopRight, {-32, 32}, 56);
    auto closeLayer = [layer, onClose = std::move(onClose)] {
        layer->SetActive(false);
        if (onClose) onClose();
    };
    close->AddListener(closeLayer);
    engine::AddBackAction(layer, engine::BackAction::Layer, closeLayer);

    // Left column: the mode and the difficulty the tables belong to.
    board->modeButtons[0] = ModeButton(card, 0, "menu_iqtest", "brain", board);
    board->modeButtons[1] = ModeButton(card, 1, "menu_survival", "heart", board);
    board->difficultyBadge = BuildDifficultyBadge(card, kTopLeft, {66, 344});
    board->difficultyBadge->GetComponent<engine::Image>()->SetColor(palette::backgroundTop);
    engine::Image* medal = Box(card, "medal", palette::primarySoft, 72, kTopLeft, {144, 432}, {144, 144});
    medal->raycastTarget = false;
    Icon(medal->gameObject(), "icon", "ranking", palette::primary, kCenter, {0, 0}, 76);

    // Right column: the local/online switch over the two lists.
    board->tableSwitch =
        BuildTableSwitch(card, kTop, {200, 152}, [board](int type) { board->ShowTable(type); });
    const engine::Vec2 listSize{640, 396};
    engine::GameObject* localLayer = Fill(card, "localLayer");
    board->localScoreList = BuildScoreList(localLayer, "listPuntuaciones", kTop, {200, 220}, listSize);
    engine::GameObject* onlineLayer = Fill(card, "onlineLayer");
    board->onlineScoreList = BuildScoreList(onlineLayer, "listPuntOnline", kTop, {200, 220}, listSize);
    board->scoreLayers[0] = localLayer;
    board->scoreLayers[1] = onlineLayer;
    board->ShowTable(0);
    return layer;
}

}  // namespace game
