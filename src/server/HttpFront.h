#pragma once
// The service's HTTP front: it owns the listening socket and every connection, reads and
// checks requests so that no client can hold a thread, and runs the handler for each
// complete, well-framed request.
//
// A few event loops (`loops` threads) share the listening socket and the connections,
// each new one going to the loop with the fewest; each waits on its connections at once
// (epoll) and reads what comes through an HttpRequestParser per connection, so a slow
// client costs a few kilobytes and no thread. Only a complete
// request reaches the handler, which its loop runs there and then; the database calls
// it makes are short, and every loop has its own connection to the database. Each
// connection has:
//   - deadlines for the whole request: the header section within headerTimeout of the
//     connection's start (or of a kept-alive request's first byte), the body within
//     bodyTimeout of the headers, and readTimeout without a byte: past any of them 408;
//     an idle kept-alive connection is closed after keepAliveTimeout, a reply that makes
//     no progress for writeTimeout is dropped;
//   - a place in the limits of open connections, in all and per address (per /64 for
//     IPv6): a connection past them is answered 503 and closed at once.
// Requests on one connection are answered one at a time, in order: pipelined ones wait
// in the connection's buffer, and nothing more is read while a reply is being written.
// A refusal of the front's own (framing, a limit, a deadline) is answered and the
// connection closed gracefully: the reply sent, the sending side shut, and what the
// client still sends read and dropped for a moment, so that a reset does not destroy the
// reply on its way.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/HttpMessage.h"
#include "server/HttpRequestParser.h"

namespace server {

struct FrontOptions {
    HttpLimits limits;
    size_t loops = 64;
    size_t maxConnections = 4096;
    size_t maxConnectionsPerAddress = 64;
    // Connections from this address (a trusted reverse proxy) are not limited per address.
    std::string unlimitedAddress;
    std::chrono::milliseconds headerTimeout{10000};
    std::chrono::milliseconds bodyTimeout{10000};
    std::chrono::milliseconds readTimeout{5000};
    std::chrono::milliseconds writeTimeout{5000};
    std::chrono::milliseconds keepAliveTimeout{5000};
    // Several processes may listen on the port (SO_REUSEPORT); without it a second one
    // cannot bind while the first listens.
    bool sharePort = false;
};

class HttpFront {
public:
    // Runs on a loop's thread, many at once; must not throw.
    using Handler = std::function<HttpResponse(HttpRequest& request)>;
    // A refusal the front makes itself: the peer's address, the status, a log line.
    using RefusalSink = std::function<void(const std::string& address, int status, const std::string& line)>;
    // About once a second, on one loop's thread.
    using Tick = std::function<void()>;

    HttpFront(FrontOptions options, Handler handler, RefusalSink refused, Tick tick);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds and listens on host:port (port 0: any free port); false with error set.
    bool Bind(const std::string& host, int port, std::string& error);
    int Port() const { return port_; }
    // Serves until Stop, then finishes the requests in flight (their replies say
    // Connection: close), closes every connection and returns. False when the listening
    // socket failed.
    bool Run();
    // From any thread, also before Run.
    void Stop();

private:
    struct Connection;
    struct Loop;
    enum class Phase { Reading, Writing, Lingering };

    struct Incoming;
    void RunLoop(Loop& loop, bool ticks);
    void Accept(Loop& loop);
    // Hands an accepted connection to the loop with the fewest, so that clients that
    // connect together do not all land on the loop that woke first.
    void Assign(Loop& acceptor, Incoming incoming);
    void Adopt(Loop& loop, Incoming incoming);
    void RefuseAtAccept(int fd, const std::string& address, const std::string& why);
    // Each returns true when the connection is done with and must be destroyed.
    bool Read(Connection& c);
    bool Write(Connection& c);
    bool Linger(Connection& c);
    bool Sweep(Connection& c, std::chrono::steady_clock::time_point now);
    bool Process(Connection& c, std::string_view data);
    bool Refuse(Connection& c, int status, const std::string& code, const std::string& message);
    bool StartWrite(Connection& c, std::string bytes, bool close);
    bool AfterReply(Connection& c);
    bool BeginLinger(Connection& c);
    void Watch(Connection& c, uint32_t events);
    void Destroy(Loop& loop, Connection* c);

    FrontOptions options_;
    Handler handler_;
    RefusalSink refused_;
    Tick tick_;
    std::vector<std::unique_ptr<Loop>> loops_;
    int listenFd_ = -1;
    int spareFd_ = -1;  // given up to accept and close a connection when out of descriptors
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> listenFailed_{false};
    std::mutex countsMutex_;
    size_t open_ = 0;
    std::unordered_map<std::string, size_t> perAddress_;
};

}  // namespace server
