#pragma once
// The consent check the main menu runs at every start-up: configure and start the SDK,
// update the consent information, and show the consent form while consent is required.
// Every error is logged and ends the flow; the menu works on without ads or consent.
//
// Made with Create and held by the menu; the SDK's replies reach it through weak
// references, so a menu that leaves its scene before a reply arrives is simply skipped.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/ads/ConsentForm.h"
#include "services/ads/ConsentTypes.h"

namespace services {

class ConsentFlow : public std::enable_shared_from_this<ConsentFlow> {
public:
    static std::shared_ptr<ConsentFlow> Create(std::vector<std::string> testDeviceIds);

    // Request configuration (these test devices, not child-directed), SDK start-up, and
    // the consent-information update whose reply goes to OnConsentInfoUpdated.
    void Start();

    void OnConsentInfoUpdated(std::optional<FormError> error);
    void LoadForm();
    void OnConsentFormLoaded(std::shared_ptr<ConsentForm> form, std::optional<FormError> error);
    void OnConsentFormShown(std::optional<FormError> error);

    // The last loaded consent form (the menu's consentForm).
    const std::shared_ptr<ConsentForm>& consentForm() const { return consentForm_; }

private:
    explicit ConsentFlow(std::vector<std::string> testDeviceIds);

    std::vector<std::string> testDeviceIds_;
    std::shared_ptr<ConsentForm> consentForm_;
};

}  // namespace services
