#pragma once
// How the local house-ads SDK behaves; set once by the app with AdsSdk::Configure.
#include "services/ads/AdTypes.h"

namespace services {

class AdPresenter;
class ConsentStore;

struct AdsConfig {
    // Every ad load fails with "No fill", so the game's no-ad paths can be run on purpose.
    bool noFill = false;
    // Not owned; must outlive its use (reconfigure before destroying it). nullptr, as in
    // headless runs: an interstitial shows and closes at once, a rewarded ad grants its
    // reward at once, and the consent dialog answers "reject".
    AdPresenter* presenter = nullptr;
    // Not owned. nullptr: the answer is kept in memory for the life of the process.
    ConsentStore* consentStore = nullptr;
    float rewardedCountdownSeconds = 5.0f;
    Reward reward{"extra_life", 1.0};
    // The consent module's failures, for running the consent flow's error paths.
    bool failConsentUpdate = false;
    bool failConsentFormLoad = false;
    bool failConsentFormShow = false;
};

}  // namespace services
