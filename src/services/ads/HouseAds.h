#pragma once
// State of the local house-ads SDK, shared by the format and consent classes of this
// folder. Not for the game: it talks to AdsSdk and the classes AdsSdk.h includes.
#include <functional>
#include <optional>
#include <string>

#include "services/ads/AdPresenter.h"
#include "services/ads/AdTypes.h"
#include "services/ads/AdsConfig.h"
#include "services/ads/ConsentStore.h"
#include "services/ads/ConsentTypes.h"

namespace services {

class HouseAds {
public:
    static void Configure(AdsConfig config);
    static const AdsConfig& Config();

    // Why a load for this unit must fail, if it must.
    static std::optional<AdError> LoadError(const std::string& adUnitId);
    // The modes take turns, so every mode gets advertised; no draw from the game's
    // generator, which would change the game's random sequences.
    static PromotedMode NextPromotedMode();

    static ConsentStore& Store();
    static services::ConsentStatus ConsentStatus();
    // The player has been found to need the consent question and has not answered it:
    // no ad shows until then, so the question always comes before the first ad.
    static bool ConsentPending();
    static void SetConsentStatus(services::ConsentStatus status);
    // Shows the consent dialog (or answers "reject" without a presenter), stores the
    // answer, then calls afterAnswer, at most once.
    static void AskConsent(std::function<void()> afterAnswer);
};

}  // namespace services
