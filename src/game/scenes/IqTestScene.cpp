#include "game/scenes/IqTestScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScreenFrame.h"
#include "engine/ui/Text.h"
#include "game/core/Sounds.h"
#include "game/core/UiKit.h"
#include "game/modes/ModeLayers.h"
#include "game/modes/ModeMascot.h"
#include "game/modes/PauseLayer.h"
#include "game/modes/IqTestMode.h"
#include "game/results/ResultsLayer.h"

namespace game {

using namespace game::ui;

void BuildIqTestScene(engine::Scene&) {
    engine::GameObject* canvas = Fill(nullptr, "Canvas");
    engine::GameObject* controller = engine::GameObject::Create("TestGame", canvas);
    auto* test = controller->AddComponent<IqTestMode>();
    auto* music = AddMusic(controller);
    test->musicSource = music;
    test->ConfigureFromCatalogue();

    test->gameZone = Fill(canvas, "zoneAddGames");
    // A puzzle reads left to right in every language (a sum, a sequence of pictures).
    test->gameZone->transform()->keepLeftToRight = true;
    test->loadingLayer = LoadingLayer(canvas, "loadingLayer", true);
    HelpLayer help = BuildHelpLayer(canvas, [test] { test->CloseHelp(); }, [test] { test->TurnHelpOff(); });
    test->helpLayer = help.layer;
    test->helpLabel = help.text;
    test->helpTitleLabel = help.title;
    test->noShowLabel = help.noShowLabel;
    ModeMascot* mascot = BuildModeMascot(canvas, test->gameZone, test->loadingLayer, &help);
    // Above the help layer, so that the player can leave while a game is explained.
    engine::GameObject* topBar = Fill(canvas, "topBar");
    mascot->chrome = topBar;
    // In a frame of its own, so that its buttons keep a thumb's size on a phone.
    Frame(topBar, nullptr);
    BuildExitButton(topBar, true);
    IconButton(topBar, "btnHelp", "help", ButtonStyle::Secondary, kTopRight, {-56, 56}, 64)
        ->AddListener([test] { test->OpenHelp(); });
    test->resultsLayer = BuildResultsLayer(canvas);
    test->resultsLayer->SetActive(false);
    // Over everything: the window went away while the mode ran.
    BuildPauseLayer(canvas, music);
}

}  // namespace game
