/*
 * Stops a running mode behind a card and starts it again on request. PauseRunningGame finds the
 * scene's layer and calls Pause, which holds the clock, silences the music and shows the card; the
 * resume button and the back action both call Resume, which undoes these steps. paused_ pairs each
 * Hold with one Release, also when the scene is destroyed in between.
 */
#include "game/modes/PauseLayer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenFrame.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationText.h"
#include "game/core/Palette.h"
#include "game/core/UiKit.h"
#include "engine/ui/BackAction.h"
#include "engine/core/GamePause.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

void PauseLayer::Pause() {
    // A second call while paused must change nothing: it would take another hold on the clock, and
    // would find the music already off and so forget to turn it back on.
    if (paused_) return;
    paused_ = true;
    engine::GamePause::Hold();
    musicWasOn_ = music && music->enabled();
    if (musicWasOn_) music->SetEnabled(false);
    if (card) card->SetActive(true);
}

void PauseLayer::Resume() {
    if (!paused_) return;
    paused_ = false;
    if (card) card->SetActive(false);
    if (musicWasOn_ && music) music->SetEnabled(true);
    engine::GamePause::Release();
}

void PauseLayer::OnDestroy() {
    // A scene left while paused (quitting from the task switcher) gives the clock back.
    if (paused_) engine::GamePause::Release();
    paused_ = false;
}

void PauseLayer::PauseRunningGame() {
    auto* layer = engine::FindObjectOfType<PauseLayer>();
    if (layer && (!layer->running || layer->running())) layer->Pause();
}

PauseLayer* BuildPauseLayer(engine::GameObject* parent, engine::AudioSource* music) {
    engine::GameObject* root = Fill(parent, "pauseLayer");
    auto* pause = root->AddComponent<PauseLayer>();
    pause->music = music;
    engine::GameObject* layer = Fill(root, "card");
    Scrim(layer, "scrim");
    engine::GameObject* card = Card(layer, "panel", kCenter, {0, 0}, {560, 340})->gameObject();
    Icon(card, "icon", "pause", palette::primary, kTop, {0, 48}, 72);
    engine::Text* paused = Label(card, "txtPaused", LocalizationText::GetText("txt_paused"), palette::type::title, palette::text,
                                 TextAlign::MiddleCenter, kTop, {0, 142}, {500, 56}, engine::FontWeight::Bold);
    engine::Button* resume = MakeButton(card, "btnResume", LocalizationText::GetText("txt_resume"), ButtonStyle::Primary,
                                        kBottom, {0, -48}, {320, 64}, "play");
    Frame(root, [card, paused, resume](const engine::ScreenFrame& frame) {
        // On a frame 400 wide the card is 352 and the label and button are 312; from 608 upwards
        // the card keeps its 560.
        const float width = std::min(560.0f, frame.size().x - 48);
        Put(card, kCenter, {0, 0}, {width, 340});
        Put(paused->gameObject(), kTop, {0, 142}, {width - 40, 56});
        PutButton(resume->gameObject(), kBottom, {0, -48}, {std::min(320.0f, width - 40), 64});
    });
    resume->AddListener([pause] { pause->Resume(); });
    engine::AddBackAction(layer, engine::BackAction::Dialog, [pause] { pause->Resume(); });
    pause->card = layer;
    // Only the inner layer is hidden; the root that carries the component stays active.
    layer->SetActive(false);
    return pause;
}

}  // namespace game
