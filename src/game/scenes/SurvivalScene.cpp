#include "game/scenes/SurvivalScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameCatalogue.h"
#include "game/core/Palette.h"
#include "game/core/Sounds.h"
#include "game/core/UiKit.h"
#include "engine/ui/BackAction.h"
#include "game/modes/HeartLoss.h"
#include "game/modes/ModeLayers.h"
#include "game/modes/ModeMascot.h"
#include "game/modes/PauseLayer.h"
#include "game/modes/SurvivalMode.h"
#include "game/results/ResultsLayer.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

void BuildSurvivalScene(engine::Scene&) {
    engine::GameObject* canvas = Fill(nullptr, "Canvas");
    engine::GameObject* controller = engine::GameObject::Create("SurvivalGame", canvas);
    auto* survival = controller->AddComponent<SurvivalMode>();
    controller->AddComponent<engine::AudioSource>();
    auto* music = AddMusic(controller);
    survival->musicSource = music;
    survival->extraLifeSound = Sound("extralife");
    survival->loseLifeSound = Sound("loselife");
    survival->gameOrder = GameCatalogue::Available();

    survival->gameZone = Fill(canvas, "zoneAddGames");
    // A puzzle reads left to right in every language (a sum, a sequence of pictures).
    survival->gameZone->transform()->keepLeftToRight = true;
    survival->loadingLayer = LoadingLayer(canvas, "loadingLayer", true);
    survival->loadingLayer->SetActive(false);
    ModeMascot* mascot = BuildModeMascot(canvas, survival->gameZone, survival->loadingLayer, nullptr);

    // The extra-life offer: it starts the run when its countdown ends, with the ad unless
    // the player declines.
    engine::GameObject* offer = Fill(canvas, "rwScreen");
    Scrim(offer, "scrim");
    engine::GameObject* alert = Card(offer, "Alert", kCenter, {0, 0}, {760, 470})->gameObject();
    Icon(alert, "icon", "heart", palette::wrong, kTop, {0, 44}, 72);
    Label(alert, "txtTitle", "", palette::type::heading, palette::text, TextAlign::MiddleCenter, kTop, {0, 128}, {680, 48},
          engine::FontWeight::Bold);
    Label(alert, "txtMsg", "", palette::type::body, palette::muted, TextAlign::MiddleCenter, kTop, {0, 184}, {660, 90});
    Label(alert, "txtStarts", "", palette::type::small, palette::muted, TextAlign::MiddleRight, kBottom, {-70, -136}, {400, 40});
    survival->offerTimerLabel = Label(alert, "txtTimer", "6", palette::type::heading, palette::primary, TextAlign::MiddleLeft, kBottom,
                               {214, -132}, {120, 48}, engine::FontWeight::Bold);
    engine::Button* no = MakeButton(alert, "btnNo", "", ButtonStyle::Secondary, kBottom, {0, -40}, {320, 64}, "close");
    no->AddListener([survival] { survival->DeclineOffer(); });
    engine::AddBackAction(offer, engine::BackAction::Layer, [survival] { survival->DeclineOffer(); });
    survival->rewardedOffer = offer;
    offer->SetActive(false);

    // Above the offer, so that the player can leave at any moment.
    engine::GameObject* topBar = Fill(canvas, "topBar");
    mascot->chrome = topBar;
    BuildExitButton(topBar, true);
    // The extra life has the top-right corner to itself, clear of every game's countdown
    // bar; the copy under it plays the loss where the heart stood.
    auto heartBadge = [&](const std::string& name) {
        engine::Image* badge = Box(topBar, name, palette::card, 32, kTopRight, {-56, 56}, {64, 64});
        badge->shadowAlpha = 0.12f;
        badge->raycastTarget = false;
        Icon(badge->gameObject(), "icon", "heart", palette::wrong, kCenter, {0, 0}, 36);
        badge->gameObject()->SetActive(false);
        return badge->gameObject();
    };
    survival->heartLoss = heartBadge("heartLost")->AddComponent<HeartLoss>();
    survival->heart = heartBadge("heart");

    survival->resultsLayer = BuildResultsLayer(canvas);
    survival->resultsLayer->SetActive(false);
    // Over everything: the window went away while the mode ran.
    BuildPauseLayer(canvas, music);
}

}  // namespace game
