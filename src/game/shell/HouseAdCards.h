#pragma once
// The cards of our local ads: a full-screen house card that promotes one of the modes, the
// rewarded card with its countdown, and the consent dialog. They live among the objects
// that survive scene changes, because an interstitial opens just before a scene loads.
// They come unasked, over whatever moves: each shows once its shadow and labels are made
// (a few frames later), so the frame that shows it only copies.
#include "services/ads/AdPresenter.h"

namespace game {

class HouseAdCards : public services::AdPresenter {
public:
    void ShowInterstitialCard(services::PromotedMode mode, std::function<void()> onClosed) override;
    void ShowRewardedCard(float countdownSeconds, std::function<void()> onRewardGranted, std::function<void()> onClosed) override;
    void ShowConsentDialog(std::function<void(bool accepted)> onAnswer) override;
};

}  // namespace game
