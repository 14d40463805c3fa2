/*
 * Percent-encodes text for use inside a URL: ASCII letters, digits and "-._~" pass unchanged, and
 * every other byte becomes "%" and two uppercase hex digits, so a space gives "%20".
 */
#include "engine/platform/HttpClient.h"

namespace engine {

std::string HttpClient::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Keeps the shift below from indexing kHex with a negative number.
        const auto u = static_cast<unsigned char>(c);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '.' ||
            u == '_' || u == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

}  // namespace engine
