#include "game/scenes/PracticeScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenFrame.h"
#include "engine/ui/Text.h"
#include "game/core/GameCatalogue.h"
#include "game/core/Palette.h"
#include "game/core/Sounds.h"
#include "game/core/UiKit.h"
#include "engine/ui/BackAction.h"
#include "game/modes/ModeLayers.h"
#include "game/modes/ModeMascot.h"
#include "game/modes/PauseLayer.h"
#include "game/modes/PracticeMode.h"
#include "game/results/PracticeResultsScreen.h"
#include "game/scenes/GameMenuGrid.h"
#include "game/scenes/PracticeSuggestions.h"
#include "game/core/LocalizationText.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

namespace {
engine::GameObject* GameMenu(engine::GameObject* parent, PracticeMode* practice) {
    engine::GameObject* menu = Fill(parent, "gamesLayer");
    engine::Text* title = Label(menu, "txtTitle", LocalizationText::GetText("practice_title"), palette::type::title, palette::text,
                                TextAlign::MiddleCenter, kTop, {0, 64}, {800, 60}, engine::FontWeight::Bold);
    // Between the round buttons of the top bar; on a phone beside the way back. The frame
    // comes before the grid, so that the grid sees a new shape in the frame it happens.
    engine::ScreenFrame* frame = Frame(menu, [title, menu](const engine::ScreenFrame& f) {
        if (f.portrait()) Put(title->gameObject(), kTop, {36, 60}, {f.size().x - 192, 64});
        else Put(title->gameObject(), kTop, {0, 64}, {800, 60});
        if (auto* suggestions = menu->GetComponent<PracticeSuggestions>()) suggestions->Arrange(f);
    });
    auto* grid = menu->AddComponent<GameMenuGrid>();
    for (int k = 0; k < GameCatalogue::Count(); ++k) {
        std::function<void()> play;
        if (GameCatalogue::Exists(k)) play = [practice, k] { practice->OnClickLoadGame(k); };
        grid->AddCard(k, std::move(play));
    }
    grid->AddPager();
    grid->Arrange();
    BuildPracticeSuggestions(menu, grid)->Arrange(*frame);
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
    ModeMascot* mascot = BuildModeMascot(canvas, practice->gameZone, practice->loadingLayer, &help);

    engine::GameObject* topBar = Fill(canvas, "topBar");
    mascot->chrome = topBar;
    // In a frame of its own, so that its buttons keep a thumb's size on a phone.
    Frame(topBar, nullptr);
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
