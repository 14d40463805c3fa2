#pragma once
// One HTTP/1.1 request as the service's front hands it to the routes (framing already
// checked, body already decoded from its transfer coding), and the reply a route gives.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

struct HttpRequest {
    std::string method;
    std::string target;  // as sent: the path, and the query after '?'
    int minorVersion = 1;  // HTTP/1.<minorVersion>
    std::vector<std::pair<std::string, std::string>> headers;  // names as sent, values trimmed
    std::string body;
    bool keepAlive = true;  // the client allows another request on this connection
    std::string remoteAddress;  // the peer of the connection

    // The first header of that name (names compare case-insensitively), "" when absent.
    std::string Header(std::string_view name) const;
    // The path, before any '?'.
    std::string_view Path() const;
    // The value of the first query parameter of that name, percent-decoded; false when
    // there is none.
    bool Param(std::string_view name, std::string& value) const;
};

struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// %XX escapes decoded (and '+' as a space when plusIsSpace); false on a broken escape.
bool PercentDecode(std::string_view text, bool plusIsSpace, std::string& out);

// The reason phrase of a status the service answers.
const char* ReasonPhrase(int status);

// The whole reply as it goes on the wire.
std::string SerializeResponse(const HttpResponse& response, bool keepAlive);

}  // namespace server
