/*
 * Loads and shows a local interstitial; the outcome of a load is decided inside the call but
 * delivered through a main-thread post. The shown and destroyed flags are set once and never
 * cleared, and CanShowAd gates Show on them and on pending consent.
 */
#include "services/ads/InterstitialAd.h"

#include "engine/core/MainThread.h"
#include "services/ads/AdsLog.h"
#include "services/ads/HouseAds.h"

namespace services {

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    std::shared_ptr<InterstitialAd> ad;
    std::optional<AdError> error = HouseAds::LoadError(adUnitId);
    if (!error) {
        // Taken after the error check, so a failed load does not use up a mode's turn.
        PromotedMode mode = HouseAds::NextPromotedMode();
        ResponseInfo info("LocalHouseAds(unit=" + adUnitId + ", creative=" + PromotedModeName(mode) + ")");
        ad = std::make_shared<InterstitialAd>(adUnitId, mode, std::move(info));
    }
    engine::MainThread::Post([callback = std::move(callback), ad, error] {
        if (callback) callback(ad, error);
    });
}

InterstitialAd::InterstitialAd(std::string adUnitId, PromotedMode mode, ResponseInfo responseInfo)
    : adUnitId_(std::move(adUnitId)), mode_(mode), responseInfo_(std::move(responseInfo)) {}

bool InterstitialAd::CanShowAd() const { return !shown_ && !destroyed_ && !HouseAds::ConsentPending(); }

void InterstitialAd::Show() {
    if (!CanShowAd()) {
        AdsLog::Warning("The interstitial ad was already shown or destroyed; load a new one.");
        return;
    }
    // Set before the presenter runs, so a second Show from inside its call is refused.
    shown_ = true;
    std::weak_ptr<InterstitialAd> weak = weak_from_this();
    auto closed = std::make_shared<bool>(false);
    auto onClosed = [weak, closed] {
        if (*closed) return;
        *closed = true;
        engine::MainThread::Post([weak] {
            auto ad = weak.lock();
            // Checked at delivery, not when the card closes, so a Destroy in between still
            // silences the callback.
            if (ad && !ad->destroyed_ && ad->onAdClosed) ad->onAdClosed();
        });
    };
    if (AdPresenter* presenter = HouseAds::Config().presenter) {
        presenter->ShowInterstitialCard(mode_, std::move(onClosed));
    } else {
        onClosed();
    }
}

void InterstitialAd::Destroy() { destroyed_ = true; }

}  // namespace services
