#include "game/shell/HouseAdCards.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Palette.h"
#include "game/core/UiKit.h"
#include "game/core/LocalizationText.h"

namespace game {

using namespace game::ui;
using engine::TextAlign;

namespace {

engine::GameObject* PersistentRoot() { return engine::SceneManager::Persistent()->root(); }

// Closes a card once: hides it at once, destroys it at the frame's end, then tells the SDK.
void CloseCard(engine::GameObject* card, const std::function<void()>& then) {
    card->SetActive(false);
    engine::GameObject::Destroy(card);
    if (then) then();
}

// The rewarded card's countdown, in real time: the card stands for a video that plays
// whatever the game underneath does.
class RewardCountdown : public engine::Component {
public:
    float secondsLeft = 3;
    engine::Text* counter = nullptr;
    engine::GameObject* closeButton = nullptr;
    std::function<void()> onRewardGranted;

protected:
    void Update() override {
        if (secondsLeft <= 0) return;
        secondsLeft -= engine::Time::unscaledDeltaTime;
        counter->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.0f, secondsLeft)))));
        if (secondsLeft <= 0) {
            counter->gameObject()->SetActive(false);
            closeButton->SetActive(true);
            if (auto reward = std::move(onRewardGranted)) reward();
        }
    }
};

engine::GameObject* FullScreenCard(const std::string& name) {
    engine::GameObject* card = Fill(PersistentRoot(), name);
    auto* cover = card->AddComponent<engine::Image>();
    cover->SetColor(palette::backgroundTop);
    Label(card, "adTag", LocalizationText::GetText("ad_tag"), palette::type::small, palette::muted, TextAlign::MiddleLeft, kTopLeft, {60, 40}, {200, 40});
    return card;
}

const char* ModeIcon(services::PromotedMode mode) {
    switch (mode) {
        case services::PromotedMode::IqTest: return "brain";
        case services::PromotedMode::Survival: return "heart";
        case services::PromotedMode::Practice: return "star";
    }
    return "brain";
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

void HouseAdCards::ShowInterstitialCard(services::PromotedMode mode, std::function<void()> onClosed) {
    engine::GameObject* card = FullScreenCard("AdInterstitial");
    engine::GameObject* panel = Card(card, "panel", kCenter, {0, 10}, {760, 480})->gameObject();
    Icon(panel, "icon", ModeIcon(mode), palette::primary, kTop, {0, 48}, 120);
    Label(panel, "txtMode", LocalizationText::GetText(ModeKey(mode)), palette::type::heading, palette::accent,
          TextAlign::MiddleCenter, kTop, {0, 184}, {680, 44}, engine::FontWeight::Bold);
    Label(panel, "txtTitle", LocalizationText::GetText("ad_house_title"), palette::type::title, palette::text,
          TextAlign::MiddleCenter, kTop, {0, 238}, {700, 60}, engine::FontWeight::Bold);
    Label(panel, "txtMsg", LocalizationText::GetText("ad_house_msg"), palette::type::body, palette::muted, TextAlign::MiddleCenter,
          kTop, {0, 320}, {680, 100});
    engine::Button* close = MakeButton(card, "btnClose", LocalizationText::GetText("ad_close"), ButtonStyle::Secondary, kTopRight,
                                       {-140, 56}, {220, 56}, "close");
    engine::Ref<engine::GameObject> ref(card);
    close->AddListener([ref, onClosed] {
        if (engine::GameObject* c = ref.Get()) CloseCard(c, onClosed);
    });
}

void HouseAdCards::ShowRewardedCard(float countdownSeconds, std::function<void()> onRewardGranted, std::function<void()> onClosed) {
    engine::GameObject* card = FullScreenCard("AdRewarded");
    engine::GameObject* panel = Card(card, "panel", kCenter, {0, 10}, {700, 420})->gameObject();
    Icon(panel, "icon", "heart", palette::wrong, kTop, {0, 48}, 110);
    Label(panel, "txtMsg", LocalizationText::GetText("ad_reward_msg"), palette::type::heading, palette::text,
          TextAlign::MiddleCenter, kTop, {0, 176}, {620, 90}, engine::FontWeight::Bold);
    engine::Text* counter = Label(panel, "txtCountdown", "", palette::type::score, palette::primary, TextAlign::MiddleCenter,
                                  kBottom, {0, -40}, {200, 80}, engine::FontWeight::Bold);
    engine::Button* close = MakeButton(card, "btnClose", LocalizationText::GetText("ad_close"), ButtonStyle::Primary, kBottom,
                                       {0, -90}, {280, 64}, "check");
    close->gameObject()->SetActive(false);
    auto* countdown = card->AddComponent<RewardCountdown>();
    // However it was configured, the card closes within a minute.
    countdown->secondsLeft = std::clamp(countdownSeconds, 0.01f, 60.0f);
    if (!(countdown->secondsLeft >= 0.01f)) countdown->secondsLeft = 3.0f;  // NaN
    countdown->counter = counter;
    countdown->closeButton = close->gameObject();
    countdown->onRewardGranted = std::move(onRewardGranted);
    engine::Ref<engine::GameObject> ref(card);
    close->AddListener([ref, onClosed] {
        if (engine::GameObject* c = ref.Get()) CloseCard(c, onClosed);
    });
}

void HouseAdCards::ShowConsentDialog(std::function<void(bool accepted)> onAnswer) {
    engine::GameObject* dialog = Fill(PersistentRoot(), "ConsentDialog");
    Scrim(dialog, "scrim");
    engine::GameObject* panel = Card(dialog, "panel", kCenter, {0, 0}, {820, 460})->gameObject();
    Icon(panel, "icon", "info", palette::primary, kTop, {0, 40}, 64);
    Label(panel, "txtTitle", LocalizationText::GetText("consent_title"), palette::type::heading, palette::text,
          TextAlign::MiddleCenter, kTop, {0, 112}, {740, 48}, engine::FontWeight::Bold);
    Label(panel, "txtMsg", LocalizationText::GetText("consent_msg"), palette::type::body, palette::muted, TextAlign::MiddleCenter,
          kTop, {0, 172}, {720, 150});
    engine::Ref<engine::GameObject> ref(dialog);
    auto answer = [ref, onAnswer](bool accepted) {
        if (engine::GameObject* d = ref.Get()) CloseCard(d, [&] { onAnswer(accepted); });
    };
    MakeButton(panel, "btnReject", LocalizationText::GetText("consent_reject"), ButtonStyle::Secondary, kBottom, {-170, -36},
               {300, 64})
        ->AddListener([answer] { answer(false); });
    MakeButton(panel, "btnAccept", LocalizationText::GetText("consent_accept"), ButtonStyle::Primary, kBottom, {170, -36},
               {300, 64})
        ->AddListener([answer] { answer(true); });
}

}  // namespace game
