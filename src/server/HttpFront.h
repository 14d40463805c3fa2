#pragma once
// The service's HTTP front: it owns the listening socket and every connection, reads and
// checks requests without ever letting a client hold a worker, and hands each complete,
// well-framed request to a worker that runs the handler.
//
// One thread (the one that calls Run) waits on every socket at once (epoll) and reads
// what comes, through an HttpRequestParser per connection, so a slow client costs a few
// kilobytes and no thread. Each connection has:
//   - deadlines for the whole request: the header section within headerTimeout of the
//     connection's start (or of a kept-alive request's first byte), the body within
//     bodyTimeout of the headers, and readTimeout without a byte: past any of them 408;
//     an idle kept-alive connection is closed after keepAliveTimeout, a reply that makes
//     no progress for writeTimeout is dropped;
//   - a place in the limits of open connections, in all and per address (per /64 for
//     IPv6): a connection past them is answered 503 and closed at once.
// Requests on one connection are answered one at a time, in order (pipelined ones
// wait in the connection's buffer). A refusal of the front's own (framing, a limit, a
// deadline) is answered and the connection closed gracefully: the reply is sent, the
// sending side shut, and what the client still sends read and dropped for a moment, so
// that the reply is not lost to a reset.
//
// Who owns a connection: the loop thread, except while a worker runs its request; a
// worker hands it back (under the connection's mutex) by re-arming its socket and never
// touches it after that.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "server/BoundedThreadPool.h"
#include "server/HttpMessage.h"
#include "server/HttpRequestParser.h"

namespace server {

struct FrontOptions {
    HttpLimits limits;
    size_t workers = 64;
    size_t queueLimit = 1024;  // complete requests waiting for a worker; past it 503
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
    // Runs on a worker; must not throw.
    using Handler = std::function<HttpResponse(HttpRequest& request)>;
    // A refusal the front makes itself: the peer's address, the status, a log line.
    using RefusalSink = std::function<void(const std::string& address, int status, const std::string& line)>;
    // About once a second, on the loop's thread.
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
    enum class Phase { Reading, Working, Writing, Lingering };

    void Accept();
    void RefuseAtAccept(int fd, const std::string& address, const std::string& why);
    // Each returns true when the loop should destroy the connection.
    bool OnEvent(Connection& c);
    bool Read(Connection& c);
    bool Write(Connection& c);
    bool Linger(Connection& c);
    bool Sweep(Connection& c, std::chrono::steady_clock::time_point now);
    // Run by whoever owns the connection (the loop or a worker).
    void Process(Connection& c, std::string_view data);
    void Dispatch(Connection& c);
    void Refuse(Connection& c, int status, const std::string& code, const std::string& message);
    void StartWrite(Connection& c, std::string bytes, bool close);
    void AfterReply(Connection& c);
    void BeginLinger(Connection& c);
    void Arm(Connection& c, uint32_t events);
    // Gives the connection back to the loop in that phase, waiting for those events; the
    // caller does not touch it after this.
    void HandBack(Connection& c, Phase phase, uint32_t events);
    void Work(Connection& c, HttpRequest request);
    void Destroy(Connection* c);

    FrontOptions options_;
    Handler handler_;
    RefusalSink refused_;
    Tick tick_;
    std::unique_ptr<BoundedThreadPool> pool_;
    int listenFd_ = -1;
    int epollFd_ = -1;
    int wakeFd_ = -1;
    int spareFd_ = -1;  // given up to accept and close a connection when out of descriptors
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    bool listenFailed_ = false;
    std::unordered_map<Connection*, std::unique_ptr<Connection>> connections_;
    std::unordered_map<std::string, size_t> perAddress_;
};

}  // namespace server
