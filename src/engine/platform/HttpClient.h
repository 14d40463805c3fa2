#pragma once
// HTTP requests made one at a time and waited for: for a worker thread (the online
// leaderboard's), never the main thread. The desktop sends them through libcurl, opened at
// run time; the browser through its own fetch. A reply is read whole, up to a limit.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HttpClient {
public:
    struct Request {
        std::string method = "GET";
        std::string url;
        std::vector<std::string> headers;  // "Name: value"
        std::string body;                  // sent unless the method is GET
        std::chrono::milliseconds connectTimeout{2000};
        std::chrono::milliseconds totalTimeout{5000};
        std::size_t maxReplyBytes = 256 * 1024;
    };
    struct Reply {
        bool reached = false;   // an HTTP answer came (whatever its status)
        long status = 0;
        std::string body;
        bool tooLarge = false;  // the body passed maxReplyBytes: the transfer was stopped
        std::string error;      // why nothing came ("" when reached)
    };

    // library: on the desktop, the libcurl to open ("" for the system's); the browser's
    // client needs none.
    explicit HttpClient(const std::string& library = "");
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // "" when requests can be sent, else why not ("libcurl could not be loaded").
    std::string Unavailable() const;
    Reply Send(const Request& request);

    // A path segment or query value percent-encoded: every byte but A-Z a-z 0-9 - . _ ~.
    static std::string Escape(std::string_view text);

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

}  // namespace engine
