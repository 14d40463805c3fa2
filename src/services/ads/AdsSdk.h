#pragma once
// The mobile ads SDK as the game uses it: request configuration and start-up here, the
// two ad formats and the consent module in the headers included below. This build serves
// local "house ads" (cards advertising the game's own modes) drawn by an AdPresenter; a
// phone build replaces the .cpp files of this folder with a bridge to the real SDK and
// keeps the headers.
//
// Every callback of the SDK arrives through engine::MainThread::Post, never inside the
// call that asked for it, exactly like the asynchronous SDK: the game sees it on the next
// drain of the main-thread queue.
#include <functional>
#include <string>
#include <vector>

#include "services/ads/AdPresenter.h"
#include "services/ads/AdTypes.h"
#include "services/ads/AdsConfig.h"
#include "services/ads/ConsentForm.h"
#include "services/ads/ConsentInformation.h"
#include "services/ads/ConsentStore.h"
#include "services/ads/ConsentTypes.h"
#include "services/ads/InterstitialAd.h"
#include "services/ads/RewardedInterstitialAd.h"

namespace services {

enum class TagForChildDirectedTreatment { Unspecified, True, False };

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
    TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
};

class AdsSdk {
public:
    // Local implementation only. Also forgets the consent status of this session (it
    // reads Unknown until the next ConsentInformation::Update) and restarts the order of
    // the house creatives.
    static void Configure(AdsConfig config);

    static void SetRequestConfiguration(RequestConfiguration configuration);
    static const RequestConfiguration& GetRequestConfiguration();

    // onComplete may be empty.
    static void Initialize(std::function<void()> onComplete);
    static bool IsInitialized();
};

}  // namespace services
