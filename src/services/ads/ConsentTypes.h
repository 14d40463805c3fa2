#pragma once
// Values of the consent module: what it is asked, what it answers, how it fails.
#include <string>
#include <vector>

namespace services {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings debugSettings;
};

struct FormError {
    int code = 0;
    std::string message;

    std::string ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};

}  // namespace services
