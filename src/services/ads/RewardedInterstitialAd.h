#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/ads/AdTypes.h"

namespace services {

// A full-screen ad that pays a reward once watched to the end. One ad shows once.
class RewardedInterstitialAd : public std::enable_shared_from_this<RewardedInterstitialAd> {
public:
    // Exactly one of ad and error is set.
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, std::optional<AdError> error)>;

    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);

    // Made by Load; public for make_shared.
    RewardedInterstitialAd(std::string adUnitId, ResponseInfo responseInfo);

    bool CanShowAd() const;
    // onReward is posted at most once, when the player has earned the reward.
    void Show(std::function<void(Reward)> onReward);
    // No callback arrives after this, also not for a card that is still open.
    void Destroy();
    const ResponseInfo& GetResponseInfo() const { return responseInfo_; }

    // Optional: called (posted) when the player has closed the ad.
    std::function<void()> onAdClosed;

private:
    std::string adUnitId_;
    ResponseInfo responseInfo_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace services
