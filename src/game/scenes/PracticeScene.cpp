#include "game/scenes/PracticeScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameCatalogue.h"
#include "game/core/Palette.h"
#include "game/core/Sounds.h"
#include "game/core/UiKit.h"
#include "engine/ui/BackAction.h"
#include "game/modes/ModeLayers.h"
#include "game/modes/PauseLayer.h"
#include "game/modes/PracticeMode.h"
#include "game/results/PracticeResultsScreen.h"
#include "game/core/LocalizationText.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

namespace {
engine::GameObject* GameMenu(engine::GameObject* parent, PracticeMode* practice) {
    engine::GameObject* menu = Fill(parent, "gamesLayer");
    Label(menu, "txtTitle", LocalizationText::GetText("practice_title"), palette::type::title, palette::text,
          TextAlign::MiddleCenter, kTop, {0, 64}, {800, 60}, engine::FontWeight::Bold);
    for (int k = 0; k < GameCatalogue::kGameCount; ++k) {
        float x = -480.0f + 160.0f * (k % 7);
        float y = k < 7 ? -50.0f : 150.0f;
        engine::RawImage* card = Card(menu, "btnGame" + std::to_string(k), kCenter, {x, y}, {144, 180});
        engine::GameObject* o = card->gameObject();
        auto* button = o->AddComponent<engine::Button>();
        button->targetGraphic = card;
        bool exists = GameCatalogue::Exists(k);
        engine::Image* badge = Box(o, "badge", exists ? palette::primarySoft : engine::Color::Hex(0xECEDF3), 32, kTop, {0, 22},
                                   {64, 64});
        badge->raycastTarget = false;
        Icon(badge->gameObject(), "icon", GameCatalogue::Icon(k), exists ? palette::primary : palette::muted, kCenter,
             {0, 0}, 34);
        Label(o, "txtName", LocalizationText::GetText(GameCatalogue::NameKey(k)), palette::type::small,
              exists ? palette::text : palette::muted, TextAlign::MiddleCenter, kTop, {0, 94}, {132, 52}, engine::FontWeight::Bold);
        if (exists) {
            button->AddListener([practice, k] { practice->OnClickLoadGame(k); });
        } else {
            // Shown and named, but not playable yet.
            Label(o, "txtSoon", LocalizationText::GetText("txt_soon"), palette::type::small, palette::muted, TextAlign::MiddleCenter, kBottom,
                  {0, -10}, {132, 24});
            button->SetInteractable(false);
        }
    }
    return menu;
}
}  // namespace

void BuildPracticeScene(engine::Scene&) {
    engine::GameObject* canvas = Fill(nullptr, "Canvas");
    engine::GameObject* controller = engine::GameObject::Create("PracticeGame", canvas);
    auto* practice = controller->AddComponent<PracticeMode>();
    controller->AddComponent<engine::AudioSource>();
    auto* music = AddMusic(controller);
    practice->musicSource = music;
    practice->touchSound = Sound("touch");

    practice->gameZone = Fill(canvas, "zoneAddGames");
    // A puzzle reads left to right in every language (a sum, a sequence of pictures).
    practice->gameZone->transform()->keepLeftToRight = true;
    practice->gamesLayer = GameMenu(canvas, practice);
    practice->loadingLayer = LoadingLayer(canvas, "loadingLayer", true);
    practice->loadingLayer->SetActive(false);
    HelpLayer help = BuildHelpLayer(canvas, [practice] { practice->CloseHelp(); }, nullptr);
    practice->helpLayer = help.layer;
    practice->helpLabel = help.text;
    practice->helpTitleLabel = help.title;

    engine::GameObject* topBar = Fill(canvas, "topBar");
    practice->exitButton = BuildExitButton(topBar, true);
    engine::Button* toPractice = IconButton(topBar, "btnExitToPractice", "back", ButtonStyle::Secondary, kTopLeft, {56, 56}, 64);
    toPractice->AddListener([practice] { practice->OnClickExitToPractice(); });
    engine::AddBackAction(toPractice->gameObject(), engine::BackAction::Screen, [practice] { practice->OnClickExitToPractice(); });
    practice->exitToPracticeButton = toPractice->gameObject();

    practice->resultsLayer = BuildPracticeResultsLayer(canvas);
    practice->resultsLayer->SetActive(false);
    // Over everything: the window went away while a game ran.
    BuildPauseLayer(canvas, music)->running = [practice] { return practice->CurrentGameIndex() >= 0; };
}

}  // namespace game
