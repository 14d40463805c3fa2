#include "services/leaderboard/FieldValue.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/platform/Charconv.h"

namespace services {

const std::string& FieldValue::String() const {
    static const std::string empty;
    const auto* text = std::get_if<std::string>(&value_);
    return text ? *text : empty;
}

double FieldValue::Number() const {
    const auto* number = std::get_if<double>(&value_);
    return number ? *number : 0.0;
}

std::string FieldValue::ToString() const {
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    const double number = std::get<double>(value_);
    char buffer[64];
    std::to_chars_result result;
    // A number beyond float range was not written by the app; print it as the double it is
    // rather than as "inf".
    if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
        result = engine::ToChars(buffer, buffer + sizeof buffer, number);
    } else {
        result = engine::ToChars(buffer, buffer + sizeof buffer, static_cast<float>(number));
    }
    return std::string(buffer, result.ptr);
}

}  // namespace services
