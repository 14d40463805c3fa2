#pragma once
// The game's ad operations (GameHelper's interstitial, SurvivalMode's rewarded
// interstitial) on top of the ads SDK. The held ads are static, so an ad requested on a
// results screen is still there after the scene change that follows. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "services/ads/AdsLog.h"
#include "services/ads/InterstitialAd.h"
#include "services/ads/RewardedInterstitialAd.h"

namespace services {

class AdsService {
public:
    // Destroys and drops the held interstitial, then loads a new one (empty request).
    static void RequestInterstitial(const std::string& unitId);
    // Shows the held interstitial if it can show, then calls onShown (the game sets the
    // time scale back to 1 there); either way requests the next one for unitId.
    // Returns whether an ad was shown.
    static bool ShowInterstitial(const std::string& unitId, const std::function<void()>& onShown);

    // Destroys and drops the held rewarded ad, then loads one with the keyword.
    static void LoadRewarded(const std::string& unitId, const std::string& keyword);
    // Shows the held rewarded ad if it can show; onExtraLife runs (posted) when the
    // player has earned the reward. The caller must keep whatever onExtraLife touches
    // alive, or check it, until then. Returns whether an ad was shown.
    static bool ShowRewarded(std::function<void()> onExtraLife);
    // Destroys and drops the held rewarded ad, if any.
    static void CleanRewarded();
    // Whether a rewarded ad is held and can show now.
    static bool RewardedReady();

    // Receives every line of the ads layer as well as engine::Log; empty to remove.
    static void SetLogSink(AdsLog::Sink sink);

    // For tests and diagnostics.
    static bool HasInterstitial();
    static bool HasRewarded();
    static std::shared_ptr<InterstitialAd> HeldInterstitial();
    static std::shared_ptr<RewardedInterstitialAd> HeldRewarded();
    // Destroys and drops both held ads.
    static void Reset();
};

}  // namespace services
