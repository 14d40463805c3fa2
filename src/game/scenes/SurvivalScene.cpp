#include "game/scenes/SurvivalScene.h"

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
    // the player declines; "Watch" plays the ad at once.
    engine::GameObject* offer = Fill(canvas, "rwScreen");
    Scrim(offer, "scrim");
    engine::GameObject* alert = Card(offer, "Alert", kCenter, {0, 0}, {760, 500})->gameObject();
    engine::GameObject* icon = Icon(alert, "icon", "heart", palette::wrong, kTop, {0, 36}, 72)->gameObject();
    engine::Text* title = Label(alert, "txtTitle", "", palette::type::heading, palette::text, TextAlign::MiddleCenter, kTop, {0, 120},
                                {680, 48}, engine::FontWeight::Bold);
    engine::Text* message = Label(alert, "txtMsg", "", palette::type::body, palette::muted, TextAlign::MiddleCenter, kTop, {0, 174},
                                  {660, 84});
    // The count in a ring, centred, and under it the line saying what its end brings.
    engine::Image* ring = Box(alert, "timerRing", palette::primary, 0, kTop, {0, 266}, {64, 64});
    ring->ringThickness = 4;
    ring->raycastTarget = false;
    survival->offerTimerLabel = Label(ring->gameObject(), "txtTimer", "6", palette::type::heading, palette::primary, TextAlign::MiddleCenter,
                                      kCenter, {0, 0}, {60, 56}, engine::FontWeight::Bold);
    survival->offerEndsLabel = Label(alert, "txtStarts", "", palette::type::small, palette::muted, TextAlign::MiddleCenter, kTop, {0, 338},
                                     {680, 48});
    engine::Button* no = MakeButton(alert, "btnNo", "", ButtonStyle::Secondary, kBottom, {-180, -32}, {320, 64}, "close");
    no->AddListener([survival] { survival->DeclineOffer(); });
    engine::Button* watch = MakeButton(alert, "btnWatch", "", ButtonStyle::Primary, kBottom, {180, -32}, {320, 64}, "heart");
    watch->AddListener([survival] { survival->WatchOffer(); });
    survival->watchButton = watch->gameObject();
    SameTextSize(alert, {no->gameObject(), watch->gameObject()});
    engine::AddBackAction(offer, engine::BackAction::Layer, [survival] { survival->DeclineOffer(); });
    Frame(offer, [=](const engine::ScreenFrame& frame) {
        if (!frame.portrait()) {
            Put(alert, kCenter, {0, 0}, {760, 500});
            Put(title->gameObject(), kTop, {0, 120}, {680, 48});
            Put(message->gameObject(), kTop, {0, 174}, {660, 84});
            Put(ring->gameObject(), kTop, {0, 266}, {64, 64});
            Put(survival->offerEndsLabel->gameObject(), kTop, {0, 338}, {680, 48});
            ButtonRow({no->gameObject(), watch->gameObject()}, 32, 680, 64, 24);
            return;
        }
        // A phone: the same column, narrower; "Watch" over "No, thanks", each a whole row.
        const float width = frame.size().x - 48, inner = width - 40;
        PutUnderTopBar(alert, frame, {width, 640});
        Put(icon, kTop, {0, 28}, {64, 64});
        Put(title->gameObject(), kTop, {0, 100}, {inner, 56});
        Put(message->gameObject(), kTop, {0, 160}, {inner, 130});
        Put(ring->gameObject(), kTop, {0, 296}, {64, 64});
        Put(survival->offerEndsLabel->gameObject(), kTop, {0, 368}, {inner, 76});
        ButtonColumn({watch->gameObject(), no->gameObject()}, 24, inner, 72);
    });
    survival->rewardedOffer = offer;
    offer->SetActive(false);

    // Above the offer, so that the player can leave at any moment.
    engine::GameObject* topBar = Fill(canvas, "topBar");
    mascot->chrome = topBar;
    // In a frame of its own, so that its buttons keep a thumb's size on a phone.
    Frame(topBar, nullptr);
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
