#pragma once
// The house ads draw nothing themselves: the game implements this with its widgets and
// passes it to AdsSdk::Configure. Every callback may be called once, on the main thread,
// when the player is done with the card; calling it later than the card's life is fine.
#include <functional>

namespace services {

// The three play modes a house interstitial can advertise.
enum class PromotedMode { IqTest, Survival, Practice };

inline const char* PromotedModeName(PromotedMode mode) {
    switch (mode) {
        case PromotedMode::IqTest: return "IQ test";
        case PromotedMode::Survival: return "survival";
        case PromotedMode::Practice: return "practice";
    }
    return "IQ test";
}

class AdPresenter {
public:
    virtual ~AdPresenter() = default;

    // A full-screen card advertising one mode; onClosed when the player dismisses it.
    virtual void ShowInterstitialCard(PromotedMode mode, std::function<void()> onClosed) = 0;
    // A card with a countdown; onRewardGranted when it has run out (the player watched),
    // then onClosed when dismissed. Closing early means no reward.
    virtual void ShowRewardedCard(float countdownSeconds, std::function<void()> onRewardGranted,
                                  std::function<void()> onClosed) = 0;
    // The consent question; onAnswer(true) for accept, onAnswer(false) for reject.
    virtual void ShowConsentDialog(std::function<void(bool accepted)> onAnswer) = 0;
};

}  // namespace services
