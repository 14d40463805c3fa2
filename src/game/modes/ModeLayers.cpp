#include "game/modes/ModeLayers.h"

#include <algorithm>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenFrame.h"
#include "engine/ui/Text.h"
#include "game/core/GameCatalogue.h"
#include "game/core/Palette.h"
#include "game/core/UiKit.h"
#include "engine/ui/BackAction.h"
#include "game/core/ExitButton.h"
#include "game/core/LocalizationText.h"
#include "game/core/Mascot.h"
#include "game/modes/ModeMascot.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

HelpLayer BuildHelpLayer(engine::GameObject* parent, std::function<void()> onClose, std::function<void()> onNoShow) {
    HelpLayer help;
    help.layer = Fill(parent, "helpLayer");
    Scrim(help.layer, "scrim");
    engine::GameObject* card = Card(help.layer, "card", kCenter, {0, 0}, {820, 460})->gameObject();
    help.card = card;
    engine::GameObject* icon = Icon(card, "icon", "brain", palette::primary, kTop, {0, 64}, 64)->gameObject();
    help.title = Label(card, "txtTitle", "", palette::type::heading, palette::text, TextAlign::MiddleCenter, kTop, {0, 128},
                       {740, 44}, engine::FontWeight::Bold);
    help.text = Label(card, "txtHelp", "", palette::type::body, palette::text, TextAlign::MiddleCenter, kCenter, {0, 16},
                      {720, 150});
    float playX = onNoShow ? 170 : 0;
    engine::Button* play = MakeButton(card, "btnPlay", LocalizationText::GetText("help_play"), ButtonStyle::Primary, kBottom,
                                      {playX, -64}, {300, 64}, "play");
    // Back closes the layer as its play button does.
    engine::AddBackAction(help.layer, engine::BackAction::Layer, onClose);
    play->AddListener(std::move(onClose));
    if (onNoShow) {
        engine::Button* noShow = MakeButton(card, "btnNoShow", LocalizationText::GetText("menu_no_explanation"),
                                            ButtonStyle::Quiet, kBottom, {-170, -64}, {320, 64});
        noShow->AddListener(std::move(onNoShow));
        help.noShowLabel = noShow->gameObject()->Find("Text")->GetComponent<engine::Text>();
    }
    // The card's frame: as made in landscape; on a phone as wide as the screen, its
    // buttons one above the other.
    engine::GameObject* noShowButton = card->Find("btnNoShow");
    engine::GameObject* title = help.title->gameObject();
    engine::GameObject* text = help.text->gameObject();
    Frame(help.layer, [=](const engine::ScreenFrame& frame) {
        std::vector<engine::GameObject*> buttons = {card->Find("btnPlay")};
        if (noShowButton) buttons.insert(buttons.begin(), noShowButton);
        if (!frame.portrait()) {
            Put(card, kCenter, {0, 0}, {820, 460});
            Put(icon, kTop, {0, 64}, {64, 64});
            Put(title, kTop, {0, 128}, {740, 44});
            Put(text, kCenter, {0, 16}, {720, 150});
            ButtonRow(buttons, 32, noShowButton ? 660.0f : 300.0f, 64, 40);
            return;
        }
        const float width = frame.size().x - 48, inner = width - 40;
        const float buttonsHeight = 64.0f * buttons.size() + 12 * (buttons.size() - 1);
        const float height = PutUnderTopBar(card, frame, {width, 560 + buttonsHeight});
        Put(icon, kTop, {0, 32}, {64, 64});
        Put(title, kTop, {0, 104}, {inner, 56});
        // The text takes the room between the title and the buttons.
        Put(text, kTop, {0, 172}, {inner, std::min(360.0f, height - 172 - 28 - buttonsHeight - 16)});
        std::reverse(buttons.begin(), buttons.end());  // play first, on top
        ButtonColumn(buttons, 28, inner, 64);
    });
    help.layer->SetActive(false);
    return help;
}

engine::GameObject* BuildExitButton(engine::GameObject* parent, bool showInterstitial) {
    engine::Button* button = IconButton(parent, "btnExit", "back", ButtonStyle::Secondary, kTopLeft, {56, 56}, 64);
    auto* exit = button->gameObject()->AddComponent<ExitButton>();
    exit->showInterstitial = showInterstitial;
    engine::AddBackAction(button->gameObject(), engine::BackAction::Screen, [exit] { exit->Leave(); });
    return button->gameObject();
}

ModeMascot* BuildModeMascot(engine::GameObject* parent, engine::GameObject* zone, engine::GameObject* cover, const HelpLayer* help) {
    engine::GameObject* host = Fill(parent, "mascotHost");
    auto* mode = host->AddComponent<ModeMascot>();
    mode->mascot = Mascot::Create(host, "mascot", kBottomLeft, {ModeMascot::kEdge, -ModeMascot::kEdge}, ModeMascot::kWidths[0]);
    mode->mascot->gameObject()->SetActive(false);
    mode->gameZone = zone;
    mode->loadingLayer = cover;
    if (help) {
        mode->helpLayer = help->layer;
        mode->helpCard = help->card;
    }
    return mode;
}

void BuildGameUnderCover(int index, engine::GameObject* zone, engine::GameObject* cover) {
    GameCatalogue::Instantiate(index, zone);
    if (cover && cover->activeInHierarchy()) engine::Canvas::PrepareUnderCover(zone, cover);
}

}  // namespace game
