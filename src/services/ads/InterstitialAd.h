#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "services/ads/AdPresenter.h"
#include "services/ads/AdTypes.h"

namespace services {

// A full-screen ad between screens. One ad shows once; load a new one after it.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    // Exactly one of ad and error is set.
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error)>;

    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);

    // Made by Load; public for make_shared.
    InterstitialAd(std::string adUnitId, PromotedMode mode, ResponseInfo responseInfo);

    bool CanShowAd() const;
    void Show();
    // No callback arrives after this, also not for a card that is still open.
    void Destroy();
    const ResponseInfo& GetResponseInfo() const { return responseInfo_; }
    PromotedMode GetPromotedMode() const { return mode_; }

    // Optional: called (posted) when the player has closed the ad.
    std::function<void()> onAdClosed;

private:
    std::string adUnitId_;
    PromotedMode mode_;
    ResponseInfo responseInfo_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace services
