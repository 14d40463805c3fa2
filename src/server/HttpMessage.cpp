/*
 * Answers lookups on a parsed request and builds the bytes of a reply. Each lookup scans the
 * stored headers or target anew and caches nothing, so a changed request is seen at once. Header
 * names are compared without regard to ASCII case, while query parameter names are percent-decoded
 * first and must then match exactly. The reply builder takes its reason phrase from the status
 * table and its Content-Length from the body, so the two cannot disagree.
 */
#include "server/HttpMessage.h"

#include <cstdio>

namespace server {

namespace {

// ASCII letters only, whatever the locale: bytes of 0x80 and above come back unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

std::string HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoringCase(key, name)) return value;
    }
    // An absent header and one sent with an empty value look the same to the caller.
    return "";
}

std::string_view HttpRequest::Path() const {
    const std::string_view whole = target;
    // Without a '?' find gives npos, which substr clamps to the whole target. The view points into
    // target, so it must not outlive the request or a change to it.
    return whole.substr(0, whole.find('?'));
}

// For the target "/x?a=1&b", "a" gives "1", "b" gives true with an empty value, and "c" gives
// false. On false, value is left as it was.
bool HttpRequest::Param(std::string_view name, std::string& value) const {
    const auto question = target.find('?');
    if (question == std::string::npos) return false;
    std::string_view query = std::string_view(target).substr(question + 1);
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        const auto equals = pair.find('=');
        std::string key;
        // A pair whose name has a broken escape is passed over like any other name that does not
        // match, so it cannot hide a later good one.
        if (!PercentDecode(pair.substr(0, equals), true, key) || key != name) continue;
        if (equals == std::string_view::npos) {
            value.clear();
            return true;
        }
        // A broken escape in the value is kept as sent; the route's own check refuses it.
        if (!PercentDecode(pair.substr(equals + 1), true, value)) value = std::string(pair.substr(equals + 1));
        return true;
    }
    return false;
}

bool PercentDecode(std::string_view text, bool plusIsSpace, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both hex digits must be there: "%4" has size 2, so 0 + 2 >= 2 refuses it, while
            // "%41" gives 4 * 16 + 1 = 65, 'A'. On false, out holds what was decoded so far.
            if (i + 2 >= text.size()) return false;
            const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return false;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (c == '+' && plusIsSpace) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return true;
}

const char* ReasonPhrase(int status) {
    switch (status) {
        case 100: return "Continue";
        case 200: return "OK";
        case 201: return "Created";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 413: return "Content Too Large";
        case 414: return "URI Too Long";
        case 417: return "Expectation Failed";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 503: return "Service Unavailable";
        case 505: return "HTTP Version Not Supported";
        default: return "Unknown";
    }
}

std::string SerializeResponse(const HttpResponse& response, bool keepAlive) {
    char head[160];
    // The length is used below as the count of bytes in head, so the buffer must stay larger than
    // the longest line pair; only numbers and table phrases go into it, never text of the
    // caller's.
    const int length = std::snprintf(head, sizeof head, "HTTP/1.1 %d %s\r\nContent-Length: %zu\r\n", response.status,
                                     ReasonPhrase(response.status), response.body.size());
    std::string out;
    out.reserve(static_cast<size_t>(length) + response.contentType.size() + response.body.size() + 48);
    out.append(head, static_cast<size_t>(length));
    if (!response.contentType.empty()) out.append("Content-Type: ").append(response.contentType).append("\r\n");
    if (!keepAlive) out.append("Connection: close\r\n");
    out.append("\r\n").append(response.body);
    return out;
}

}  // namespace server
