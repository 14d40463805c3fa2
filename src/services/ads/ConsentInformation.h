#pragma once
#include <functional>
#include <optional>

#include "services/ads/ConsentTypes.h"

namespace services {

// What the consent module knows about this player. Update must have run (its callback
// arrived) before the status means anything; until then it reads Unknown.
class ConsentInformation {
public:
    using UpdateCallback = std::function<void(std::optional<FormError> error)>;

    static void Update(const ConsentRequestParameters& parameters, UpdateCallback callback);
    static bool IsConsentFormAvailable();
    // Local rule: Required until the player has answered the dialog once, Obtained after,
    // whatever the answer; NotRequired when the debug geography says outside the EEA.
    static services::ConsentStatus ConsentStatus();
    // Forgets the stored answer and the status, as after a fresh install.
    static void Reset();
};

}  // namespace services
