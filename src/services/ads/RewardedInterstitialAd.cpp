/*
 * Loads and shows a rewarded ad whose reward and close are two separate events, each posted to the
 * main thread and delivered at most once. The callbacks hold the ad weakly, so the owner must keep
 * it alive and undestroyed until they have run, or the reward is lost.
 */
#include "services/ads/RewardedInterstitialAd.h"

#include "engine/core/MainThread.h"
#include "services/ads/AdsLog.h"
#include "services/ads/HouseAds.h"

namespace services {

void RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    std::shared_ptr<RewardedInterstitialAd> ad;
    std::optional<AdError> error = HouseAds::LoadError(adUnitId);
    if (!error) {
        std::string text = "LocalHouseAds(unit=" + adUnitId + ", creative=rewarded countdown";
        // Keywords "a" and "b" add ", keywords=a b" to the text; an empty list leaves that part
        // out.
        if (!request.keywords.empty()) {
            text += ", keywords=";
            for (size_t i = 0; i < request.keywords.size(); ++i) {
                if (i > 0) text += ' ';
                text += request.keywords[i];
            }
        }
        text += ")";
        ad = std::make_shared<RewardedInterstitialAd>(adUnitId, ResponseInfo(std::move(text)));
    }
    engine::MainThread::Post([callback = std::move(callback), ad, error] {
        if (callback) callback(ad, error);
    });
}

RewardedInterstitialAd::RewardedInterstitialAd(std::string adUnitId, ResponseInfo responseInfo)
    : adUnitId_(std::move(adUnitId)), responseInfo_(std::move(responseInfo)) {}

bool RewardedInterstitialAd::CanShowAd() const { return !shown_ && !destroyed_ && !HouseAds::ConsentPending(); }

void RewardedInterstitialAd::Show(std::function<void(Reward)> onReward) {
    if (!CanShowAd()) {
        AdsLog::Warning("The rewarded interstitial ad was already shown or destroyed; load a new one.");
        return;
    }
    shown_ = true;
    std::weak_ptr<RewardedInterstitialAd> weak = weak_from_this();
    // Lives on the heap because the presenter may copy the callback: the copies must share one
    // flag, or the reward could be granted twice.
    auto rewarded = std::make_shared<bool>(false);
    auto onRewardGranted = [weak, rewarded, onReward = std::move(onReward)] {
        if (*rewarded) return;
        *rewarded = true;
        engine::MainThread::Post([weak, onReward] {
            auto ad = weak.lock();
            // The reward is read from the configuration at delivery, so a Configure between the
            // end of the countdown and this point changes what is granted.
            if (ad && !ad->destroyed_ && onReward) onReward(HouseAds::Config().reward);
        });
    };
    // A separate flag, since a card closed early reports its close without a reward having been
    // granted.
    auto closed = std::make_shared<bool>(false);
    auto onClosed = [weak, closed] {
        if (*closed) return;
        *closed = true;
        engine::MainThread::Post([weak] {
            auto ad = weak.lock();
            if (ad && !ad->destroyed_ && ad->onAdClosed) ad->onAdClosed();
        });
    };
    if (AdPresenter* presenter = HouseAds::Config().presenter) {
        presenter->ShowRewardedCard(HouseAds::Config().rewardedCountdownSeconds, std::move(onRewardGranted),
                                    std::move(onClosed));
    } else {
        // Same order as a fully watched card: reward first, then close.
        onRewardGranted();
        onClosed();
    }
}

void RewardedInterstitialAd::Destroy() { destroyed_ = true; }

}  // namespace services
