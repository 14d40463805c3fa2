/*
 * Runs the consent check as a chain of posted replies: Start requests the information update, its
 * reply loads a form if one is available, and the form is shown if consent is required. After an
 * answer another form is loaded, which leads back to the same status check. An error in a reply is
 * logged and no further step follows.
 */
#include "services/ads/ConsentFlow.h"

#include "services/ads/AdsLog.h"
#include "services/ads/AdsSdk.h"

namespace services {

std::shared_ptr<ConsentFlow> ConsentFlow::Create(std::vector<std::string> testDeviceIds) {
    // make_shared cannot reach the private constructor. A shared_ptr owner is required, because
    // without one weak_from_this in the steps below is empty and the replies would be skipped.
    return std::shared_ptr<ConsentFlow>(new ConsentFlow(std::move(testDeviceIds)));
}

ConsentFlow::ConsentFlow(std::vector<std::string> testDeviceIds) : testDeviceIds_(std::move(testDeviceIds)) {}

void ConsentFlow::Start() {
    RequestConfiguration configuration;
    configuration.testDeviceIds = testDeviceIds_;
    configuration.tagForChildDirectedTreatment = TagForChildDirectedTreatment::False;
    AdsSdk::SetRequestConfiguration(std::move(configuration));
    AdsSdk::Initialize({});

    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.debugSettings.debugGeography = DebugGeography::Disabled;
    parameters.debugSettings.testDeviceHashedIds = testDeviceIds_;
    std::weak_ptr<ConsentFlow> weak = weak_from_this();
    ConsentInformation::Update(parameters, [weak](std::optional<FormError> error) {
        if (auto flow = weak.lock()) flow->OnConsentInfoUpdated(error);
    });
}

void ConsentFlow::OnConsentInfoUpdated(std::optional<FormError> error) {
    if (error) {
        AdsLog::Warning("consent information update failed with error : " + error->ToString());
        return;
    }
    if (ConsentInformation::IsConsentFormAvailable()) LoadForm();
}

void ConsentFlow::LoadForm() {
    std::weak_ptr<ConsentFlow> weak = weak_from_this();
    ConsentForm::Load([weak](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
        if (auto flow = weak.lock()) flow->OnConsentFormLoaded(std::move(form), error);
    });
}

void ConsentFlow::OnConsentFormLoaded(std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
    if (error || !form) {
        AdsLog::Warning("consent form failed to load with error : " +
                        (error ? error->ToString() : std::string("no form returned")));
        return;
    }
    // Stored even when it is not shown, so consentForm() can hand it out later; it replaces the
    // previous form, if any.
    consentForm_ = std::move(form);
    if (ConsentInformation::ConsentStatus() == ConsentStatus::Required) {
        std::weak_ptr<ConsentFlow> weak = weak_from_this();
        consentForm_->Show([weak](std::optional<FormError> showError) {
            if (auto flow = weak.lock()) flow->OnConsentFormShown(showError);
        });
    }
}

void ConsentFlow::OnConsentFormShown(std::optional<FormError> error) {
    if (error) {
        AdsLog::Warning("consent form failed to show with error : " + error->ToString());
        return;
    }
    // A form shows once, so a fresh one is fetched. The answer has moved the status from Required
    // to Obtained, so the new form is kept without being shown and the loop ends.
    LoadForm();
}

}  // namespace services
