#pragma once
#include "services/ads/ConsentStore.h"

namespace services {

// Keeps the answer under the preference key "ADS_CONSENT": absent = never answered,
// 0 = rejected, 1 = accepted.
class PlayerPrefsConsentStore : public ConsentStore {
public:
    static constexpr const char* kKey = "ADS_CONSENT";
    ConsentAnswer Get() const override;
    void Set(ConsentAnswer answer) override;
};

}  // namespace services
