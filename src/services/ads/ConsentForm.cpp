/*
 * Loads one-use consent forms and asks the question through HouseAds::AskConsent. Both Load and
 * Show settle their errors at the call but post the result, so a caller's callback never runs
 * inside its own request.
 */
#include "services/ads/ConsentForm.h"

#include "engine/core/MainThread.h"
#include "services/ads/HouseAds.h"

namespace services {
namespace {
void PostShowResult(ConsentForm::ShowCallback callback, std::optional<FormError> error) {
    engine::MainThread::Post([callback = std::move(callback), error] {
        if (callback) callback(error);
    });
}
}  // namespace

void ConsentForm::Load(LoadCallback callback) {
    std::shared_ptr<ConsentForm> form;
    std::optional<FormError> error;
    if (HouseAds::Config().failConsentFormLoad) {
        error = FormError{kErrorInternal, "Consent form failed to load"};
    } else if (HouseAds::ConsentStatus() == services::ConsentStatus::Unknown) {
        // Unknown is also the state after AdsSdk::Configure, so a form can be loaded only after
        // another successful update.
        error = FormError{kErrorNotUpdated, "Consent information has not been updated"};
    } else {
        form = std::make_shared<ConsentForm>();
    }
    engine::MainThread::Post([callback = std::move(callback), form, error] {
        if (callback) callback(form, error);
    });
}

void ConsentForm::ShowPrivacyOptionsForm(ShowCallback callback) {
    Load([callback = std::move(callback)](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
        if (error) {
            if (callback) callback(error);
            return;
        }
        // No null check is needed: Load returns a form whenever it returns no error. The callback
        // is passed on and runs after one more post, from Show.
        form->Show(callback);
    });
}

void ConsentForm::Show(ShowCallback callback) {
    if (used_) {
        PostShowResult(std::move(callback), FormError{kErrorAlreadyUsed, "Consent form has already been shown"});
        return;
    }
    // Marked before the failure check, so a form whose show fails is used up as well.
    used_ = true;
    if (HouseAds::Config().failConsentFormShow) {
        PostShowResult(std::move(callback), FormError{kErrorInternal, "Consent form failed to show"});
        return;
    }
    // AskConsent stores the answer before it calls this. Without a presenter that happens inside
    // Show itself, and the extra post keeps the callback asynchronous there too.
    HouseAds::AskConsent([callback = std::move(callback)] { PostShowResult(callback, std::nullopt); });
}

}  // namespace services
