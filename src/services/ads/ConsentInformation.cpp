/*
 * Derives the session's consent status from the debug geography and the stored answer, and keeps
 * it in HouseAds, where ad and form code reads it.
 */
#include "services/ads/ConsentInformation.h"

#include "engine/core/MainThread.h"
#include "services/ads/HouseAds.h"

namespace services {

void ConsentInformation::Update(const ConsentRequestParameters& parameters, UpdateCallback callback) {
    // Both inputs are read now, because the parameters are only a reference and may be gone when
    // the posted task runs.
    const bool fail = HouseAds::Config().failConsentUpdate;
    const bool outsideEea = parameters.debugSettings.debugGeography == DebugGeography::NotEEA;
    // The status changes when the answer arrives, not at the call, as with the real module.
    engine::MainThread::Post([callback = std::move(callback), fail, outsideEea] {
        std::optional<FormError> error;
        if (fail) {
            // A failed update leaves the status untouched: after a first failure it is still
            // Unknown, and ConsentForm::Load reports kErrorNotUpdated.
            error = FormError{1, "Consent information update failed"};
        } else if (outsideEea) {
            HouseAds::SetConsentStatus(services::ConsentStatus::NotRequired);
        } else {
            HouseAds::SetConsentStatus(HouseAds::Store().Get() == ConsentAnswer::None
                                           ? services::ConsentStatus::Required
                                           : services::ConsentStatus::Obtained);
        }
        if (callback) callback(error);
    });
}

bool ConsentInformation::IsConsentFormAvailable() { return true; }

services::ConsentStatus ConsentInformation::ConsentStatus() { return HouseAds::ConsentStatus(); }

void ConsentInformation::Reset() {
    // The stored answer has to go as well as the status; otherwise the next Update would find it
    // and report Obtained without asking.
    HouseAds::Store().Set(ConsentAnswer::None);
    HouseAds::SetConsentStatus(services::ConsentStatus::Unknown);
}

}  // namespace services
