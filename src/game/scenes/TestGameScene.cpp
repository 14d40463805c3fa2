/*
 * Builds the screen of the IQ test around a TestGame component, which is created first so that the
 * buttons can call it. Layers are stacked in the order they are added: game zone, cover, help, top
 * bar, results, pause.
 */
#include "game/scenes/TestGameScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Sounds.h"
#include "game/core/UiKit.h"
#include "game/modes/ModeLayers.h"
#include "game/modes/PauseLayer.h"
#include "game/modes/TestGame.h"
#include "game/results/ResultsLayer.h"

namespace game {

using namespace game::ui;

void BuildTestGameScene(engine::Scene&) {
    engine::GameObject* canvas = Fill(nullptr, "Canvas");
    engine::GameObject* controller = engine::GameObject::Create("TestGame", canvas);
    auto* test = controller->AddComponent<TestGame>();
    auto* music = AddMusic(controller);
    test->audioSrcMusica = music;
    test->ConfigureFromCatalogue();

    test->zoneAddGames = Fill(canvas, "zoneAddGames");
    test->loadingLayer = LoadingLayer(canvas, "loadingLayer", true);
    // The first handler closes the help; the second serves the "do not show" choice, whose label
    // comes back as noShowLabel.
    HelpLayer help = BuildHelpLayer(canvas, [test] { test->OnClickCloseHELP(); }, [test] { test->OnClickNoMostrar(); });
    test->helpLayer = help.layer;
    test->txtHelp = help.text;
    test->txtHelpTitle = help.title;
    test->txtShowHelp = help.noShowLabel;
    // Above the help layer, so that the player can leave while a game is explained.
    engine::GameObject* topBar = Fill(canvas, "topBar");
    BuildExitButton(topBar, true);
    // Sits in the top bar above the help layer, so OnClickOpenHELP can be called while the help is
    // already open.
    IconButton(topBar, "btnHelp", "help", ButtonStyle::Secondary, kTopRight, {-56, 56}, 64)
        ->AddListener([test] { test->OnClickOpenHELP(); });
    test->winLayer = BuildResultsLayer(canvas);
    test->winLayer->SetActive(false);
    // Over everything: the window went away while the mode ran.
    BuildPauseLayer(canvas, music);
}

}  // namespace game
