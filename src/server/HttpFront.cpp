// The front's parts, in order: peers and replies; binding; the loop (accepting, events,
// the sweep of deadlines); a connection's request path (Process, Dispatch, Work); its
// reply path (StartWrite, AfterReply, lingering).
#include "server/HttpFront.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

namespace server {

using Clock = std::chrono::steady_clock;

namespace {

constexpr size_t kReadChunk = 16384;
// After a reply that closes the connection, what the client still sends is read and
// dropped this long (and this much) before the socket is closed.
constexpr auto kLingerTime = std::chrono::seconds(2);
constexpr size_t kLingerBytes = 1 << 20;
constexpr auto kSweepInterval = std::chrono::milliseconds(250);
constexpr auto kTickInterval = std::chrono::seconds(1);
constexpr size_t kLoggedTargetBytes = 120;

// The epoll data of the two descriptors that are not connections.
char listenTag, wakeTag;

// True on the thread that runs a front's loop: it already holds the lock of the
// connection it is working on.
thread_local bool onLoopThread = false;

std::string ErrorBody(const std::string& code, const std::string& message) {
    return nlohmann::json{{"error", code}, {"message", message}}.dump();
}

// A log line never carries a line break or terminal control out of a request.
std::string Printable(std::string_view text, size_t limit) {
    std::string out(text.substr(0, limit));
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    if (text.size() > limit) out += "...";
    return out;
}

// The peer's address as it is logged, and the key its connections are counted under: the
// address itself, or for IPv6 its /64, which one subscriber usually holds whole.
void DescribePeer(const sockaddr_storage& peer, std::string& address, std::string& key) {
    char text[INET6_ADDRSTRLEN] = "?";
    if (peer.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(peer).sin_addr, text, sizeof text);
        address = key = text;
        return;
    }
    if (peer.ss_family == AF_INET6) {
        in6_addr a = reinterpret_cast<const sockaddr_in6&>(peer).sin6_addr;
        if (IN6_IS_ADDR_V4MAPPED(&a)) {
            inet_ntop(AF_INET, &a.s6_addr[12], text, sizeof text);
            address = key = text;
            return;
        }
        inet_ntop(AF_INET6, &a, text, sizeof text);
        address = text;
        std::memset(&a.s6_addr[8], 0, 8);
        inet_ntop(AF_INET6, &a, text, sizeof text);
        key = std::string(text) + "/64";
        return;
    }
    address = key = "unknown";
}

}  // namespace

struct HttpFront::Connection {
    Connection(int socket, const HttpLimits& limits) : fd(socket), parser(limits) {}

    std::mutex mutex;  // held by the loop while it works on the connection, and by a worker handing it back
    const int fd;
    std::string address, key;
    bool limited = true;  // counted in perAddress_
    Phase phase = Phase::Reading;
    HttpRequestParser parser;
    std::string pending;  // bytes after the request being answered: the next ones
    std::string out;
    size_t outSent = 0;
    bool closeAfterWrite = false;
    bool continueSent = false;
    bool firstRequest = true;
    Clock::time_point start;  // of the header deadline
    Clock::time_point headersAt;
    Clock::time_point lastProgress;  // the last byte read or written, or the start of lingering
    size_t lingered = 0;
};

HttpFront::HttpFront(FrontOptions options, Handler handler, RefusalSink refused, Tick tick)
    : options_(std::move(options)), handler_(std::move(handler)), refused_(std::move(refused)), tick_(std::move(tick)) {}

HttpFront::~HttpFront() {
    if (pool_) pool_->Shutdown();
    for (auto& [c, owned] : connections_) ::close(c->fd);
    for (int fd : {listenFd_, epollFd_, wakeFd_, spareFd_}) {
        if (fd >= 0) ::close(fd);
    }
}

// --- Binding ---------------------------------------------------------------------------

bool HttpFront::Bind(const std::string& host, int port, std::string& error) {
    const std::string where = host + ":" + std::to_string(port);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const int lookup = ::getaddrinfo(host.empty() ? nullptr : host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (lookup != 0) {
        error = "cannot listen on " + where + ": " + ::gai_strerror(lookup);
        return false;
    }
    int lastError = 0;
    for (addrinfo* ai = found; ai && listenFd_ < 0; ai = ai->ai_next) {
        const int fd = ::socket(ai->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            lastError = errno;
            continue;
        }
        // SO_REUSEADDR only lets a restarted service bind past the old one's TIME_WAIT
        // connections; it never lets two listen at once. SO_REUSEPORT would.
        const int one = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (options_.sharePort) ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one);
        if (::bind(fd, ai->ai_addr, ai->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0) {
            listenFd_ = fd;
        } else {
            lastError = errno;
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    if (listenFd_ < 0) {
        error = "cannot listen on " + where + ": " + std::strerror(lastError);
        if (lastError == EADDRINUSE) {
            error += options_.sharePort ? " (a service that does not share the port listens there)"
                                        : " (another service listens there)";
        }
        return false;
    }
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&bound), &length);
    port_ = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                              : reinterpret_cast<sockaddr_in&>(bound).sin_port);
    epollFd_ = ::epoll_create1(EPOLL_CLOEXEC);
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    spareFd_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    epoll_event listenEvent{};
    listenEvent.events = EPOLLIN;
    listenEvent.data.ptr = &listenTag;
    epoll_event wakeEvent{};
    wakeEvent.events = EPOLLIN;
    wakeEvent.data.ptr = &wakeTag;
    if (epollFd_ < 0 || wakeFd_ < 0 || ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenFd_, &listenEvent) != 0 ||
        ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, wakeFd_, &wakeEvent) != 0) {
        error = std::string("cannot wait for connections: ") + std::strerror(errno);
        return false;
    }
    return true;
}

void HttpFront::Stop() {
    stopping_ = true;
    if (wakeFd_ >= 0) {
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(wakeFd_, &one, sizeof one);
    }
}

// --- The loop ----------------------------------------------------------------------------

bool HttpFront::Run() {
    if (epollFd_ < 0) return false;
    onLoopThread = true;
    pool_ = std::make_unique<BoundedThreadPool>(options_.workers, options_.queueLimit);
    std::vector<epoll_event> events(256);
    auto lastSweep = Clock::now(), lastTick = lastSweep;
    while (true) {
        if (stopping_ && listenFd_ >= 0) {
            ::close(listenFd_);
            listenFd_ = -1;
        }
        if (listenFd_ < 0 && connections_.empty()) break;
        const int count = ::epoll_wait(epollFd_, events.data(), static_cast<int>(events.size()),
                                       static_cast<int>(kSweepInterval.count()));
        if (count < 0 && errno != EINTR) {
            listenFailed_ = true;
            break;
        }
        for (int i = 0; i < count; ++i) {
            void* tag = events[i].data.ptr;
            if (tag == &listenTag) {
                Accept();
                continue;
            }
            if (tag == &wakeTag) {
                uint64_t ignored;
                [[maybe_unused]] const auto read = ::read(wakeFd_, &ignored, sizeof ignored);
                continue;
            }
            auto* c = static_cast<Connection*>(tag);
            bool destroy;
            {
                std::lock_guard lock(c->mutex);
                destroy = OnEvent(*c);
            }
            if (destroy) Destroy(c);
        }
        const auto now = Clock::now();
        if (now - lastSweep >= kSweepInterval || stopping_) {
            lastSweep = now;
            std::vector<Connection*> done;
            for (auto& [c, owned] : connections_) {
                std::unique_lock lock(c->mutex, std::try_to_lock);
                if (lock.owns_lock() && Sweep(*c, now)) done.push_back(c);
            }
            for (Connection* c : done) Destroy(c);
        }
        if (now - lastTick >= kTickInterval) {
            lastTick = now;
            if (tick_) tick_();
        }
    }
    pool_->Shutdown();
    onLoopThread = false;
    return !listenFailed_;
}

void HttpFront::Accept() {
    for (int i = 0; i < 256; ++i) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            switch (errno) {
                case EAGAIN:
                case ENOBUFS:
                case ENOMEM:
                    return;  // nothing waiting, or try again at the next wake-up
                case EINTR:
                case ECONNABORTED:
                case EPROTO:
                case EPERM:
                case ENETDOWN:
                case ENOPROTOOPT:
                case EHOSTDOWN:
                case ENONET:
                case EHOSTUNREACH:
                case EOPNOTSUPP:
                case ENETUNREACH:
                    continue;
                case EMFILE:
                case ENFILE:
                    // Out of descriptors: close the first waiting connection rather than
                    // leave the listen queue full and the loop awake for nothing.
                    if (spareFd_ >= 0) {
                        ::close(spareFd_);
                        const int waiting = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
                        if (waiting >= 0) ::close(waiting);
                        spareFd_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
                    }
                    refused_("unknown", 503, "refused a connection: the service has no file descriptors left");
                    return;
                default:
                    listenFailed_ = true;
                    stopping_ = true;
                    return;
            }
        }
        std::string address, key;
        DescribePeer(peer, address, key);
        if (stopping_) {
            ::close(fd);
            continue;
        }
        const bool limited = address != options_.unlimitedAddress;
        if (connections_.size() >= options_.maxConnections) {
            RefuseAtAccept(fd, address, "too many connections are open");
            continue;
        }
        if (limited) {
            const auto counted = perAddress_.find(key);
            if (counted != perAddress_.end() && counted->second >= options_.maxConnectionsPerAddress) {
                RefuseAtAccept(fd, address, "too many connections from this address");
                continue;
            }
        }
        auto connection = std::make_unique<Connection>(fd, options_.limits);
        connection->address = std::move(address);
        connection->key = std::move(key);
        connection->limited = limited;
        connection->start = connection->lastProgress = Clock::now();
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        epoll_event event{};
        event.events = EPOLLIN | EPOLLONESHOT;
        event.data.ptr = connection.get();
        if (::epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &event) != 0) {
            ::close(fd);
            continue;
        }
        if (limited) ++perAddress_[connection->key];
        Connection* raw = connection.get();
        connections_.emplace(raw, std::move(connection));
    }
}

void HttpFront::RefuseAtAccept(int fd, const std::string& address, const std::string& why) {
    const std::string reply = SerializeResponse({503, ErrorBody("too_many_connections", why), "application/json"}, false);
    [[maybe_unused]] const auto sent = ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(fd);
    refused_(address, 503, "refused a connection from " + address + ": 503 too_many_connections (" + why + ")");
}

bool HttpFront::OnEvent(Connection& c) {
    switch (c.phase) {
        case Phase::Reading:
            return Read(c);
        case Phase::Writing:
            return Write(c);
        case Phase::Lingering:
            return Linger(c);
        case Phase::Working:
            return false;  // not armed while a worker has it
    }
    return false;
}

bool HttpFront::Read(Connection& c) {
    char buffer[kReadChunk];
    const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
    if (n > 0) {
        c.lastProgress = Clock::now();
        Process(c, std::string_view(buffer, static_cast<size_t>(n)));
        return false;
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
        Arm(c, EPOLLIN);
        return false;
    }
    return true;  // the client closed (or broke) the connection: nothing to answer
}

bool HttpFront::Write(Connection& c) {
    while (c.outSent < c.out.size()) {
        const ssize_t n = ::send(c.fd, c.out.data() + c.outSent, c.out.size() - c.outSent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            c.outSent += static_cast<size_t>(n);
            c.lastProgress = Clock::now();
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            Arm(c, EPOLLOUT);
            return false;
        } else {
            return true;
        }
    }
    c.out.clear();
    AfterReply(c);
    return false;
}

bool HttpFront::Linger(Connection& c) {
    char buffer[kReadChunk];
    for (;;) {
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            c.lingered += static_cast<size_t>(n);
            if (c.lingered > kLingerBytes) return true;
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            Arm(c, EPOLLIN);
            return false;
        }
        return true;
    }
}

bool HttpFront::Sweep(Connection& c, Clock::time_point now) {
    const auto seconds = [](std::chrono::milliseconds d) {
        return std::to_string(std::chrono::duration<double>(d).count()).substr(0, 4) + " s";
    };
    switch (c.phase) {
        case Phase::Working:
            return false;
        case Phase::Writing:
            return now - c.lastProgress > options_.writeTimeout;
        case Phase::Lingering:
            return now - c.lastProgress > kLingerTime;
        case Phase::Reading:
            break;
    }
    if (stopping_) return true;
    if (!c.parser.Started()) {
        // Nothing of a request has come: an idle connection, closed without a word.
        return now - c.start > (c.firstRequest ? options_.headerTimeout : options_.keepAliveTimeout);
    }
    if (!c.parser.HeadersComplete() && now - c.start > options_.headerTimeout) {
        Refuse(c, 408, "request_timeout", "the request's headers did not come within " + seconds(options_.headerTimeout));
    } else if (c.parser.HeadersComplete() && now - c.headersAt > options_.bodyTimeout) {
        Refuse(c, 408, "request_timeout", "the request's body did not come within " + seconds(options_.bodyTimeout));
    } else if (now - c.lastProgress > options_.readTimeout) {
        Refuse(c, 408, "request_timeout", "nothing came for " + seconds(options_.readTimeout));
    }
    return false;
}

void HttpFront::Destroy(Connection* c) {
    ::close(c->fd);
    if (c->limited) {
        const auto counted = perAddress_.find(c->key);
        if (counted != perAddress_.end() && --counted->second == 0) perAddress_.erase(counted);
    }
    connections_.erase(c);
}

void HttpFront::Arm(Connection& c, uint32_t events) {
    epoll_event event{};
    event.events = events | EPOLLONESHOT;
    event.data.ptr = &c;
    ::epoll_ctl(epollFd_, EPOLL_CTL_MOD, c.fd, &event);
}

void HttpFront::HandBack(Connection& c, Phase phase, uint32_t events) {
    if (onLoopThread) {
        c.phase = phase;
        Arm(c, events);
        return;
    }
    // A worker takes the lock, so that the loop never sees the phase without the arming.
    std::lock_guard lock(c.mutex);
    c.phase = phase;
    Arm(c, events);
}

// --- A request ----------------------------------------------------------------------------

void HttpFront::Process(Connection& c, std::string_view data) {
    const bool wasStarted = c.parser.Started();
    size_t used = 0;
    const auto result = c.parser.Feed(data, used);
    if (!wasStarted && c.parser.Started() && !c.firstRequest) c.start = Clock::now();
    switch (result) {
        case HttpRequestParser::Result::NeedMore:
            if (c.parser.HeadersComplete() && c.headersAt == Clock::time_point{}) c.headersAt = Clock::now();
            if (c.parser.HeadersComplete() && c.parser.ExpectsContinue() && !c.continueSent) {
                c.continueSent = true;
                static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
                // A fresh reply on a connection whose last reply went out whole: it fits.
                if (::send(c.fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL | MSG_DONTWAIT) !=
                    static_cast<ssize_t>(kContinue.size())) {
                    BeginLinger(c);
                    return;
                }
            }
            HandBack(c, Phase::Reading, EPOLLIN);
            return;
        case HttpRequestParser::Result::Failed: {
            const HttpError error = c.parser.Error();
            Refuse(c, error.status, error.code, error.message);
            return;
        }
        case HttpRequestParser::Result::Complete:
            c.pending.assign(data.substr(used));
            Dispatch(c);
            return;
    }
}

void HttpFront::Dispatch(Connection& c) {
    HttpRequest request = std::move(c.parser.Request());
    request.remoteAddress = c.address;
    c.phase = Phase::Working;
    Connection* connection = &c;
    if (pool_->TryEnqueue([this, connection, request = std::move(request)]() mutable {
            Work(*connection, std::move(request));
        })) {
        return;  // a worker has it now
    }
    Refuse(c, 503, "busy", "the service is busy; try again later");
}

void HttpFront::Work(Connection& c, HttpRequest request) {
    const HttpResponse response = handler_(request);
    const bool keepAlive = request.keepAlive && !stopping_;
    StartWrite(c, SerializeResponse(response, keepAlive), !keepAlive);
}

void HttpFront::Refuse(Connection& c, int status, const std::string& code, const std::string& message) {
    const HttpRequest& request = c.parser.Request();
    const std::string what = request.method.empty()
                                 ? "a request"
                                 : Printable(request.method, 16) + " " + Printable(request.target, kLoggedTargetBytes);
    refused_(c.address, status,
             "refused " + what + " from " + c.address + ": " + std::to_string(status) + " " + code + " (" + message + ")");
    StartWrite(c, SerializeResponse({status, ErrorBody(code, message), "application/json"}, false), true);
}

// --- A reply ------------------------------------------------------------------------------

void HttpFront::StartWrite(Connection& c, std::string bytes, bool close) {
    c.out = std::move(bytes);
    c.outSent = 0;
    c.closeAfterWrite = close;
    while (c.outSent < c.out.size()) {
        const ssize_t n = ::send(c.fd, c.out.data() + c.outSent, c.out.size() - c.outSent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            c.outSent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            c.lastProgress = Clock::now();
            HandBack(c, Phase::Writing, EPOLLOUT);
            return;
        }
        // The client is gone: lingering ends at its first event.
        BeginLinger(c);
        return;
    }
    c.out.clear();
    AfterReply(c);
}

void HttpFront::AfterReply(Connection& c) {
    if (c.closeAfterWrite) {
        BeginLinger(c);
        return;
    }
    c.parser.Reset();
    c.continueSent = false;
    c.firstRequest = false;
    c.headersAt = {};
    c.start = c.lastProgress = Clock::now();
    if (!c.pending.empty()) {
        const std::string next = std::move(c.pending);
        c.pending.clear();
        Process(c, next);
        return;
    }
    HandBack(c, Phase::Reading, EPOLLIN);
}

void HttpFront::BeginLinger(Connection& c) {
    ::shutdown(c.fd, SHUT_WR);
    c.lingered = 0;
    c.pending.clear();
    c.lastProgress = Clock::now();
    HandBack(c, Phase::Lingering, EPOLLIN);
}

}  // namespace server
