/*
 * Builds the full-window ad cards and the consent dialog in code, under the root that persists
 * across scene loads. The two ad cards start from FullScreenCard, which pauses the game and covers
 * the window; the consent dialog does its own pausing and puts a scrim over the game instead.
 * Closing runs through CloseCard, which hides and destroys the object before calling back, so the
 * caller's code runs with the card already out of sight. The mode helpers turn a promoted mode
 * into its icon, colour, texts and scene, and RewardCountdown decides when a rewarded card may be
 * closed.
 */
#include "game/shell/HouseAdCards.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FillsWindow.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenFrame.h"
#include "engine/ui/Text.h"
#include "game/core/Palette.h"
#include "game/core/GameHelper.h"
#include "game/core/UiKit.h"
#include "engine/ui/BackAction.h"
#include "engine/core/GamePause.h"
#include "game/core/LocalizationText.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

namespace {

engine::GameObject* PersistentRoot() { return engine::SceneManager::Persistent()->root(); }

// Closes a card once: hides it at once, destroys it at the frame's end, then tells the SDK.
void CloseCard(engine::GameObject* card, const std::function<void()>& then) {
    // Destroy takes effect later, so the card is deactivated first: it stops drawing and taking
    // presses in this same call. The callback comes last because it may load a scene or open
    // another card, which must not find this one still showing.
    card->SetActive(false);
    engine::GameObject::Destroy(card);
    if (then) then();
}

// The rewarded card's countdown, in real time: the card stands for a video that plays
// whatever the game underneath does.
class RewardCountdown : public engine::Component {
public:
    // Must be above zero when the component starts: Update treats zero or less as already finished
    // and would never reveal the close button. ShowRewardedCard guarantees this by clamping.
    float secondsLeft = 3;
    engine::Text* counter = nullptr;
    // Optional, unlike counter and closeButton, which Update uses without a null check.
    engine::Text* message = nullptr;
    engine::GameObject* closeButton = nullptr;
    // Runs when the countdown ends, not when the card is closed, so the reward does not depend on
    // the player pressing close.
    std::function<void()> onRewardGranted;
    std::function<void()> onCountdownEnded;

protected:
    void Update() override {
        if (secondsLeft <= 0) return;
        // The card itself holds the game paused, so the countdown needs unscaled time to keep
        // moving.
        secondsLeft -= engine::Time::unscaledDeltaTime;
        // Rounds up, so the player sees whole seconds still to wait: 2.98 left shows 3 and 0.4
        // left shows 1. The max keeps the last step, which usually overshoots below zero, from
        // being shown as a negative number.
        counter->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.0f, secondsLeft)))));
        // Reached once, in the frame that crosses zero; from the next frame on, the test at the
        // top of Update returns first.
        if (secondsLeft <= 0) {
            counter->gameObject()->SetActive(false);
            closeButton->SetActive(true);
            if (message) message->SetText(LocalizationText::GetText("ad_reward_done"));
            // Each callback is moved into a local before the call, so its target stays alive while
            // it runs. Back is enabled before the reward is granted, so the card can already be
            // dismissed by the time the caller's reward code runs.
            if (auto ended = std::move(onCountdownEnded)) ended();
            if (auto reward = std::move(onRewardGranted)) reward();
        }
    }
};

// A card over the whole window: the game under it stands still while it shows.
engine::GameObject* FullScreenCard(const std::string& name) {
    engine::GameObject* card = Fill(PersistentRoot(), name);
    card->AddComponent<engine::HoldPauseWhileShown>();
    engine::GameObject* coverObject = Fill(card, "cover");
    coverObject->AddComponent<engine::FillsWindow>();
    coverObject->AddComponent<engine::Image>()->SetColor(palette::backgroundTop);
    Label(card, "adTag", LocalizationText::GetText("ad_tag"), palette::type::small, palette::muted, TextAlign::MiddleLeft, kTopLeft,
          {40, 40}, {200, 40});
    return card;
}

// A card's panel: its size in landscape, the phone's width (less the margins) in portrait.
engine::Vec2 PanelSize(const engine::ScreenFrame& frame, engine::Vec2 landscape, float portraitHeight) {
    // Portrait leaves 24 units on either side: a frame 720 wide gives a panel 672 wide with the
    // portrait height passed in. In landscape the given size is used whatever the frame measures.
    return frame.portrait() ? engine::Vec2{frame.size().x - 48, portraitHeight} : landscape;
}

const char* ModeIcon(services::PromotedMode mode) {
    switch (mode) {
        case services::PromotedMode::IqTest: return "brain";
        case services::PromotedMode::Survival: return "heart";
        case services::PromotedMode::Practice: return "star";
    }
    // Reached only by a value outside the enumeration. Leaving out a default case lets compilers
    // warn here when a mode is added without an icon.
    return "brain";
}

// The survival heart is red wherever it is drawn; the other modes wear the primary colour.
engine::Color ModeColour(services::PromotedMode mode) {
    return mode == services::PromotedMode::Survival ? palette::wrong : palette::primary;
}

const char* ModeTitleKey(services::PromotedMode mode) {
    switch (mode) {
        case services::PromotedMode::IqTest: return "ad_house_title_iq";
        case services::PromotedMode::Survival: return "ad_house_title";
        case services::PromotedMode::Practice: return "ad_house_title_practice";
    }
    return "ad_house_title";
}

const char* ModeMessageKey(services::PromotedMode mode) {
    switch (mode) {
        case services::PromotedMode::IqTest: return "ad_house_msg_iq";
        case services::PromotedMode::Survival: return "ad_house_msg";
        case services::PromotedMode::Practice: return "ad_house_msg_practice";
    }
    return "ad_house_msg";
}

// What the menu's buttons do for each mode: the mode settings, then its scene.
void StartMode(services::PromotedMode mode) {
    // Both flags are written for every mode, so nothing is left over from an earlier game: IqTest
    // is the case where both end up false. They are set before the load because the modes share
    // these globals.
    GameHelper::survival = mode == services::PromotedMode::Survival;
    GameHelper::practice = mode == services::PromotedMode::Practice;
    // Time scale outlives a scene change, so a game that was slowed or stopped when the card
    // opened would otherwise hand that speed to the new scene.
    engine::Time::timeScale = 1;
    switch (mode) {
        case services::PromotedMode::IqTest: engine::SceneManager::LoadScene("TestGame"); break;
        case services::PromotedMode::Survival: engine::SceneManager::LoadScene("SurvivalGame"); break;
        case services::PromotedMode::Practice: engine::SceneManager::LoadScene("PracticeGame"); break;
    }
}

const char* ModeKey(services::PromotedMode mode) {
    switch (mode) {
        case services::PromotedMode::IqTest: return "menu_iqtest";
        case services::PromotedMode::Survival: return "menu_survival";
        case services::PromotedMode::Practice: return "menu_practice";
    }
    return "menu_iqtest";
}

}  // namespace

// The card has three ways out: the close button, the back action and the play button, and they
// share one close function so that onClosed is told in the same way. The mode is captured by
// value, because the buttons are pressed long after this call has returned.
void HouseAdCards::ShowInterstitialCard(services::PromotedMode mode, std::function<void()> onClosed) {
    engine::GameObject* card = FullScreenCard("AdInterstitial");
    engine::GameObject* panel = Card(card, "panel", kCenter, {0, 10}, {760, 520})->gameObject();
    Icon(panel, "icon", ModeIcon(mode), ModeColour(mode), kTop, {0, 44}, 112);
    Label(panel, "txtMode", LocalizationText::GetText(ModeKey(mode)), palette::type::heading, palette::accent,
          TextAlign::MiddleCenter, kTop, {0, 172}, {680, 44}, engine::FontWeight::Bold);
    Label(panel, "txtTitle", LocalizationText::GetText(ModeTitleKey(mode)), palette::type::title, palette::text,
          TextAlign::MiddleCenter, kTop, {0, 226}, {700, 60}, engine::FontWeight::Bold);
    Label(panel, "txtMsg", LocalizationText::GetText(ModeMessageKey(mode)), palette::type::body, palette::muted,
          TextAlign::MiddleCenter, kTop, {0, 300}, {680, 96});
    engine::Ref<engine::GameObject> ref(card);
    // Looks the card up through ref rather than keeping the bare pointer, since a press can arrive
    // after the card is gone. When ref yields null nothing happens and onClosed is not called
    // again.
    auto close = [ref, onClosed] {
        if (engine::GameObject* c = ref.Get()) CloseCard(c, onClosed);
    };
    // The card's button plays the mode it shows.
    MakeButton(panel, "btnPlay", LocalizationText::GetText("help_play"), ButtonStyle::Primary, kBottom, {0, -40}, {300, 64},
               "play")
        ->AddListener([close, mode] {
            // Closing comes first, so onClosed runs before StartMode. Whatever scene or flags
            // onClosed sets, the mode chosen by the player is set and requested last.
            close();
            StartMode(mode);
        });
    engine::Button* closeButton = MakeButton(card, "btnClose", LocalizationText::GetText("ad_close"), ButtonStyle::Secondary, kTopRight,
                                             {-40, 32}, {220, 56}, "close");
    closeButton->AddListener(close);
    engine::AddBackAction(card, engine::BackAction::Overlay, close);
    // Positions given while building are the landscape ones; this callback sets the sizes again
    // from the actual frame. The parts are found by name, and the results are used unchecked, so
    // the names must match those given to Label and MakeButton above.
    Frame(card, [panel, closeButton](const engine::ScreenFrame& frame) {
        const engine::Vec2 size = PanelSize(frame, {760, 520}, 560);
        // Keeps 30 units free on each side of the panel: 700 in landscape, 612 when a 720 wide
        // portrait frame gives a 672 wide panel.
        const float inner = size.x - 60;
        Put(panel, kCenter, {0, frame.portrait() ? 30.0f : 10.0f}, size);
        for (const char* part : {"txtMode", "txtTitle", "txtMsg"}) {
            engine::Transform* t = panel->Find(part)->transform();
            // Only the width changes; the height set at creation is kept. The message is placed
            // again below because it also needs more height in portrait, where narrower lines wrap
            // more often.
            t->SetSize({inner, t->sizeDelta.y});
        }
        Put(panel->Find("txtMsg"), kTop, {0, 300}, {inner, frame.portrait() ? 140.0f : 96.0f});
        PutButton(panel->Find("btnPlay"), kBottom, {0, -40}, {std::min(300.0f, inner), 64});
        PutButton(closeButton->gameObject(), kTopRight, {frame.portrait() ? -24.0f : -40.0f, 32}, {frame.portrait() ? 180.0f : 220.0f, 56});
    });
    engine::Canvas::ShowWhenPrepared(card);
}

// Until the countdown ends the close button is hidden and back has no handler, so onRewardGranted
// runs before onClosed can. RewardCountdown, sitting on the card, makes the switch between the two
// states.
void HouseAdCards::ShowRewardedCard(float countdownSeconds, std::function<void()> onRewardGranted, std::function<void()> onClosed) {
    engine::GameObject* card = FullScreenCard("AdRewarded");
    engine::GameObject* panel = Card(card, "panel", kCenter, {0, 10}, {700, 460})->gameObject();
    Icon(panel, "icon", "heart", palette::wrong, kTop, {0, 44}, 110);
    engine::Text* message = Label(panel, "txtMsg", LocalizationText::GetText("ad_reward_msg"), palette::type::heading,
                                  palette::text, TextAlign::MiddleCenter, kTop, {0, 172}, {620, 90}, engine::FontWeight::Bold);
    // Starts empty; RewardCountdown writes the first number in its first Update.
    engine::Text* counter = Label(panel, "txtCountdown", "", palette::type::score, palette::primary, TextAlign::MiddleCenter,
                                  kBottom, {0, -40}, {200, 80}, engine::FontWeight::Bold);
    // Inside the card, where the countdown stood, once the video has been watched.
    engine::Button* closeButton = MakeButton(panel, "btnClose", LocalizationText::GetText("ad_close"), ButtonStyle::Primary,
                                             kBottom, {0, -40}, {280, 64}, "check");
    closeButton->gameObject()->SetActive(false);
    engine::Ref<engine::GameObject> ref(card);
    auto close = [ref, onClosed] {
        if (engine::GameObject* c = ref.Get()) CloseCard(c, onClosed);
    };
    closeButton->AddListener(close);
    // Back does nothing while the video plays, and closes the card as its button does after.
    engine::BackAction* back = engine::AddBackAction(card, engine::BackAction::Overlay, nullptr);
    auto* countdown = card->AddComponent<RewardCountdown>();
    // However it was configured, the card closes within a minute.
    countdown->secondsLeft = std::clamp(countdownSeconds, 0.01f, 60.0f);
    // Clamp returns NaN unchanged because comparisons with NaN are false. The negated test is true
    // for NaN where a plain less-than would not be, so 3 seconds replace it; without this the
    // countdown would never end.
    if (!(countdown->secondsLeft >= 0.01f)) countdown->secondsLeft = 3.0f;  // NaN
    countdown->counter = counter;
    countdown->message = message;
    countdown->closeButton = closeButton->gameObject();
    countdown->onRewardGranted = std::move(onRewardGranted);
    // Gives the back action its handler only now. The pointer stays good because the back action
    // and the countdown belong to the same card.
    countdown->onCountdownEnded = [back, close] { back->onBack = close; };
    Frame(card, [panel, message, closeButton](const engine::ScreenFrame& frame) {
        const engine::Vec2 size = PanelSize(frame, {700, 460}, 520);
        Put(panel, kCenter, {0, 10}, size);
        Put(message->gameObject(), kTop, {0, 172}, {size.x - 60, frame.portrait() ? 180.0f : 90.0f});
        PutButton(closeButton->gameObject(), kBottom, {0, -40}, {std::min(280.0f, size.x - 60), 64});
    });
    engine::Canvas::ShowWhenPrepared(card);
}

// onAnswer must hold a callable: unlike the onClosed of the cards it is called without a test, and
// an empty std::function throws. The dialog closes only through one of its two buttons, so the
// caller gets a definite yes or no.
void HouseAdCards::ShowConsentDialog(std::function<void(bool accepted)> onAnswer) {
    engine::GameObject* dialog = Fill(PersistentRoot(), "ConsentDialog");
    Scrim(dialog, "scrim");
    engine::GameObject* panel = Card(dialog, "panel", kCenter, {0, 0}, {820, 460})->gameObject();
    Icon(panel, "icon", "info", palette::primary, kTop, {0, 40}, 64);
    Label(panel, "txtTitle", LocalizationText::GetText("consent_title"), palette::type::heading, palette::text,
          TextAlign::MiddleCenter, kTop, {0, 112}, {740, 48}, engine::FontWeight::Bold);
    Label(panel, "txtMsg", LocalizationText::GetText("consent_msg"), palette::type::body, palette::muted, TextAlign::MiddleCenter,
          kTop, {0, 172}, {720, 150});
    // The game waits for the answer; back does not dismiss the question.
    dialog->AddComponent<engine::HoldPauseWhileShown>();
    engine::AddBackAction(dialog, engine::BackAction::Overlay, nullptr);
    engine::Ref<engine::GameObject> ref(dialog);
    auto answer = [ref, onAnswer](bool accepted) {
        // Capturing by reference is enough here because CloseCard calls the function before it
        // returns and does not keep it.
        if (engine::GameObject* d = ref.Get()) CloseCard(d, [&] { onAnswer(accepted); });
    };
    engine::Button* reject = MakeButton(panel, "btnReject", LocalizationText::GetText("consent_reject"), ButtonStyle::Secondary, kBottom,
                                        {-170, -36}, {300, 64});
    reject->AddListener([answer] { answer(false); });
    engine::Button* accept = MakeButton(panel, "btnAccept", LocalizationText::GetText("consent_accept"), ButtonStyle::Primary, kBottom,
                                        {170, -36}, {300, 64});
    accept->AddListener([answer] { answer(true); });
    // Keeps the two answers in the same text size, so a longer translation does not make one
    // choice look smaller than the other.
    SameTextSize(panel, {reject->gameObject(), accept->gameObject()});
    Frame(dialog, [panel, reject, accept](const engine::ScreenFrame& frame) {
        const engine::Vec2 size = PanelSize(frame, {820, 460}, 600);
        const float inner = size.x - (frame.portrait() ? 40 : 100);
        Put(panel, kCenter, {0, 0}, size);
        Put(panel->Find("txtTitle"), kTop, {0, 112}, {inner, 48});
        Put(panel->Find("txtMsg"), kTop, {0, 172}, {inner, frame.portrait() ? 300.0f : 150.0f});
        // In landscape 640 is two buttons of 300 and the gap of 40, matching the offsets of 170
        // either side of the centre used above. In portrait the row takes the panel's inner width
        // with a gap of 12.
        ButtonRow({reject->gameObject(), accept->gameObject()}, 36, frame.portrait() ? inner : 640.0f, 64, frame.portrait() ? 12.0f : 40.0f);
    });
    engine::Canvas::ShowWhenPrepared(dialog);
}

}  // namespace game
