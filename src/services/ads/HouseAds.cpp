/*
 * Holds the one State behind the ad formats and the consent classes: the configuration, the
 * fallback answer store, the consent status and the creative counter. Configure resets the status
 * and the counter but leaves stored answers alone.
 */
#include "services/ads/HouseAds.h"

#include <memory>

namespace services {
namespace {
struct State {
    AdsConfig config;
    MemoryConsentStore memoryStore;
    services::ConsentStatus consentStatus = services::ConsentStatus::Unknown;
    unsigned creativeTurn = 0;
};

State& S() {
    static State state;
    return state;
}
}  // namespace

void HouseAds::Configure(AdsConfig config) {
    S().config = std::move(config);
    S().consentStatus = services::ConsentStatus::Unknown;
    S().creativeTurn = 0;
}

const AdsConfig& HouseAds::Config() { return S().config; }

std::optional<AdError> HouseAds::LoadError(const std::string& adUnitId) {
    // Checked before noFill, so an empty id reports code 1 even when every load is set to fail
    // with code 3.
    if (adUnitId.empty()) return AdError{AdError::kInvalidRequest, "Invalid ad unit id (empty)"};
    if (S().config.noFill) return AdError{AdError::kNoFill, "No fill"};
    return std::nullopt;
}

PromotedMode HouseAds::NextPromotedMode() {
    static constexpr PromotedMode kOrder[] = {PromotedMode::IqTest, PromotedMode::Survival, PromotedMode::Practice};
    // Counter values 0, 1, 2, 3 give IqTest, Survival, Practice, IqTest. The counter is unsigned,
    // so the index stays within 0 to 2 even after it wraps.
    return kOrder[S().creativeTurn++ % 3];
}

ConsentStore& HouseAds::Store() {
    if (S().config.consentStore) return *S().config.consentStore;
    return S().memoryStore;
}

services::ConsentStatus HouseAds::ConsentStatus() { return S().consentStatus; }
bool HouseAds::ConsentPending() { return S().consentStatus == services::ConsentStatus::Required; }
void HouseAds::SetConsentStatus(services::ConsentStatus status) { S().consentStatus = status; }

void HouseAds::AskConsent(std::function<void()> afterAnswer) {
    // Shared on the heap because a std::function can be copied: every copy must see the same flag,
    // or two copies could each store an answer.
    auto answered = std::make_shared<bool>(false);
    auto onAnswer = [answered, afterAnswer = std::move(afterAnswer)](bool accepted) {
        if (*answered) return;  // a dialog that reports twice must not store twice
        *answered = true;
        Store().Set(accepted ? ConsentAnswer::Accepted : ConsentAnswer::Rejected);
        // The question can also be asked through the privacy options when consent is not required.
        // The answer is stored then, but the status stays NotRequired.
        if (S().consentStatus != services::ConsentStatus::NotRequired) {
            S().consentStatus = services::ConsentStatus::Obtained;
        }
        if (afterAnswer) afterAnswer();
    };
    if (AdPresenter* presenter = S().config.presenter) {
        presenter->ShowConsentDialog(std::move(onAnswer));
    } else {
        onAnswer(false);
    }
}

}  // namespace services
