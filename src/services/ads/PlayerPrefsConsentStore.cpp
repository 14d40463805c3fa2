/*
 * Maps the consent answer to one integer preference and back.
 */
#include "services/ads/PlayerPrefsConsentStore.h"

#include "engine/platform/PlayerPrefs.h"

namespace services {

ConsentAnswer PlayerPrefsConsentStore::Get() const {
    switch (engine::PlayerPrefs::GetInt(kKey, -1)) {
        case 0: return ConsentAnswer::Rejected;
        case 1: return ConsentAnswer::Accepted;
        default: return ConsentAnswer::None;  // absent, or a value we never write
    }
}

void PlayerPrefsConsentStore::Set(ConsentAnswer answer) {
    // None is written as -1, the same value Get uses as its default for an absent key, so clearing
    // the answer needs no key removal.
    int value = -1;
    if (answer == ConsentAnswer::Rejected) value = 0;
    if (answer == ConsentAnswer::Accepted) value = 1;
    engine::PlayerPrefs::SetInt(kKey, value);
}

}  // namespace services
