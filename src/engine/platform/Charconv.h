#pragma once
// std::from_chars and the shortest form of std::to_chars for every arithmetic type. A
// standard library whose floating-point ones are missing (the web toolchain's) reads and
// writes floats with the C library instead, held to the same results.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

// A float, double or long double read with strtof/strtod/strtold but held to from_chars's
// grammar and results: no leading space or '+', "0x1p3" read as 0 up to the 'x', a value out
// of the type's range is result_out_of_range with value left alone. The program never
// changes the C locale, so the decimal point is '.'.
template <class T>
std::from_chars_result FloatFromChars(const char* first, const char* last, T& value) {
    static_assert(std::is_floating_point_v<T>);
    const std::from_chars_result refused{first, std::errc::invalid_argument};
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || *digits == '+' || *digits == ' ' || (*digits >= '\t' && *digits <= '\r')) return refused;
    const std::string text(first, last);
    const std::size_t hex = text.find_first_of("xX");
    // strtod would read a hexadecimal float; from_chars reads its leading 0 only.
    const std::string readable = hex == std::string::npos ? text : text.substr(0, hex);
    char* end = nullptr;
    errno = 0;
    T parsed;
    if constexpr (std::is_same_v<T, float>) {
        parsed = std::strtof(readable.c_str(), &end);
    } else if constexpr (std::is_same_v<T, double>) {
        parsed = std::strtod(readable.c_str(), &end);
    } else {
        parsed = std::strtold(readable.c_str(), &end);
    }
    if (end == readable.c_str()) return refused;
    const char* stop = first + (end - readable.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    if constexpr (std::is_floating_point_v<T>) {
        return FloatFromChars(first, last, value);
    } else {
        return std::from_chars(first, last, value);
    }
#endif
}

// The shortest text that reads back as the same float or double, as std::to_chars writes it
// without a format: the fewest significant digits that round-trip, written fixed or with
// an exponent ("1e+20"), whichever is shorter, fixed on a tie.
template <class T>
std::to_chars_result FloatToChars(char* first, char* last, T value) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, double>);
    std::string out;
    if (std::signbit(value) && !std::isnan(value)) out += '-';
    if (std::isnan(value)) {
        out = std::signbit(value) ? "-nan" : "nan";
    } else if (std::isinf(value)) {
        out += "inf";
    } else if (value == 0) {
        out += '0';
    } else {
        const T magnitude = std::fabs(value);
        char buffer[64];
        int precision = 1;
        for (; precision < std::numeric_limits<T>::max_digits10; ++precision) {
            std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(magnitude));
            T back;
            if constexpr (std::is_same_v<T, float>) {
                back = std::strtof(buffer, nullptr);
            } else {
                back = std::strtod(buffer, nullptr);
            }
            if (back == magnitude) break;
        }
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(magnitude));
        // buffer: d[.ddd]e[+-]XX
        const char* e = std::strchr(buffer, 'e');
        std::string digits(1, buffer[0]);
        if (buffer[1] == '.') digits.append(buffer + 2, static_cast<std::size_t>(e - (buffer + 2)));
        const int exponent = std::atoi(e + 1);
        const int count = static_cast<int>(digits.size());
        std::string scientific = digits.substr(0, 1);
        // Appended piece by piece: GCC 12 at -O3 sees a false overlap in "." + string.
        if (count > 1) {
            scientific += '.';
            scientific.append(digits, 1);
        }
        const int shown = exponent < 0 ? -exponent : exponent;
        scientific += exponent < 0 ? "e-" : "e+";
        if (shown < 10) scientific += '0';
        scientific += std::to_string(shown);
        std::string fixed;
        if (exponent >= count - 1) {
            // A whole number is written with its exact digits, as printf's %f writes it.
            char whole[400];
            std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(magnitude));
            fixed = whole;
        } else if (exponent >= 0) {
            fixed.assign(digits, 0, static_cast<std::size_t>(exponent + 1));
            fixed += '.';
            fixed.append(digits, static_cast<std::size_t>(exponent + 1));
        } else {
            fixed = "0.";
            fixed.append(static_cast<std::size_t>(-exponent - 1), '0');
            fixed += digits;
        }
        out += fixed.size() <= scientific.size() ? fixed : scientific;
    }
    if (static_cast<std::size_t>(last - first) < out.size()) return {last, std::errc::value_too_large};
    std::memcpy(first, out.data(), out.size());
    return {first + out.size(), std::errc()};
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    if constexpr (std::is_floating_point_v<T>) {
        return FloatToChars(first, last, value);
    } else {
        return std::to_chars(first, last, value);
    }
#endif
}

}  // namespace engine
