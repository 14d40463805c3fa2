/*
 * Holds the one state shared by the ad and consent classes: configuration, consent status,
 * in-memory answer and creative counter. Loads ask it for an error and a creative, shows check
 * whether consent is pending, and AskConsent records the answer that lifts that block. Nothing
 * here locks, so calls belong on one thread.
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

State& TheState() {
    static State state;
    return state;
}
}  // namespace

// Leaves memoryStore alone, so an answer kept in memory survives reconfiguration.
void HouseAds::Configure(AdsConfig config) {
    TheState().config = std::move(config);
    TheState().consentStatus = services::ConsentStatus::Unknown;
    TheState().creativeTurn = 0;
}

const AdsConfig& HouseAds::Config() { return TheState().config; }

std::optional<AdError> HouseAds::LoadError(const std::string& adUnitId) {
    if (adUnitId.empty()) return AdError{AdError::kInvalidRequest, "Invalid ad unit id (empty)"};
    if (TheState().config.noFill) return AdError{AdError::kNoFill, "No fill"};
    return std::nullopt;
}

PromotedMode HouseAds::NextPromotedMode() {
    static constexpr PromotedMode kOrder[] = {PromotedMode::IqTest, PromotedMode::Survival, PromotedMode::Practice};
    // The turn is read, then advanced: 0, 1, 2, 3 give IqTest, Survival, Practice, IqTest. Being
    // unsigned, the counter wraps to 0 and the index stays within 0 to 2.
    return kOrder[TheState().creativeTurn++ % 3];
}

ConsentStore& HouseAds::Store() {
    if (TheState().config.consentStore) return *TheState().config.consentStore;
    return TheState().memoryStore;
}

services::ConsentStatus HouseAds::ConsentStatus() { return TheState().consentStatus; }
bool HouseAds::ConsentPending() { return TheState().consentStatus == services::ConsentStatus::Required; }
void HouseAds::SetConsentStatus(services::ConsentStatus status) { TheState().consentStatus = status; }

void HouseAds::AskConsent(std::function<void()> afterAnswer) {
    // Shared by all copies of the callback, since copying a std::function copies its captures.
    auto answered = std::make_shared<bool>(false);
    auto onAnswer = [answered, afterAnswer = std::move(afterAnswer)](bool accepted) {
        if (*answered) return;  // a dialog that reports twice must not store twice
        *answered = true;
        Store().Set(accepted ? ConsentAnswer::Accepted : ConsentAnswer::Rejected);
        // NotRequired stays as it is when the player answers anyway; the other statuses become
        // Obtained, even on a rejection.
        if (TheState().consentStatus != services::ConsentStatus::NotRequired) {
            TheState().consentStatus = services::ConsentStatus::Obtained;
        }
        if (afterAnswer) afterAnswer();
    };
    if (AdPresenter* presenter = TheState().config.presenter) {
        presenter->ShowConsentDialog(std::move(onAnswer));
    } else {
        onAnswer(false);
    }
}

}  // namespace services
