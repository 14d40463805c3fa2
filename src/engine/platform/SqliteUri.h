#pragma once
// A SQLite "file:" URI for a path, with the characters a URI gives a meaning escaped, and
// a query ("immutable=1") after it. Open it with SQLITE_OPEN_URI.
#include <cstdio>
#include <string>

namespace engine {

inline std::string SqliteFileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

}  // namespace engine
