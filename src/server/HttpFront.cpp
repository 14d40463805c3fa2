// The front's parts, in order: peers and replies; binding and stopping; a loop (its
// events, accepting, the sweep of deadlines); a connection's requests (Process) and its
// replies (StartWrite, Write, lingering).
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
#include <nlohmann/json.hpp>
#include <thread>

namespace server {

using Clock = std::chrono::steady_clock;

namespace {

constexpr size_t kReadChunk = 16384;
// After a reply that closes the connection, what the client still sends is read and
// dropped this long (and this much) before the socket is closed.
constexpr auto kLingerTime = std::chrono::seconds(2);
constexpr size_t kLingerBytes = 1 << 20;
// Also the longest wait in epoll_wait, so an idle loop still checks its deadlines, and one may be
// noticed about a quarter of a second late.
constexpr auto kSweepInterval = std::chrono::milliseconds(250);
constexpr auto kTickInterval = std::chrono::seconds(1);
constexpr size_t kLoggedTargetBytes = 120;
constexpr int kAcceptsPerWake = 32;  // then the other loops get a turn

// The epoll data of the two descriptors that are not connections.
char listenTag, wakeTag;

std::string ErrorBody(const std::string& code, const std::string& message) {
    return nlohmann::json{{"error", code}, {"message", message}}.dump();
}

// A log line never carries a line break or terminal control out of a request.
std::string Printable(std::string_view text, size_t limit) {
    std::string out(text.substr(0, limit));
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    // The dots show a cut: a target of 130 bytes is logged as its first 120 and "...".
    if (text.size() > limit) out += "...";
    return out;
}

std::string SecondsText(std::chrono::milliseconds d) {
    char text[32];
    // %g drops needless zeros: 10000 ms gives "10 s" and 1500 ms gives "1.5 s".
    std::snprintf(text, sizeof text, "%g s", std::chrono::duration<double>(d).count());
    return text;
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
        // An IPv6 socket reports an IPv4 client in this mapped form. Its last four bytes are the
        // IPv4 address, so the client is logged and counted the same way whichever kind of socket
        // took it.
        if (IN6_IS_ADDR_V4MAPPED(&a)) {
            inet_ntop(AF_INET, &a.s6_addr[12], text, sizeof text);
            address = key = text;
            return;
        }
        inet_ntop(AF_INET6, &a, text, sizeof text);
        address = text;
        // Clears the lower 8 of the 16 bytes, so addresses that differ only there get the same key
        // and share one count.
        std::memset(&a.s6_addr[8], 0, 8);
        inet_ntop(AF_INET6, &a, text, sizeof text);
        key = std::string(text) + "/64";
        return;
    }
    address = key = "unknown";
}

}  // namespace

// An accepted socket on its way to its loop. It is already in open_ and, if limited, in
// perAddress_, so whoever drops it must close fd and take it out of both.
struct HttpFront::Incoming {
    int fd;
    std::string address, key;
    bool limited;
};

// One thread's epoll set and the connections it serves. While the loops run, only that thread
// touches connections; other threads use just load, the inbox under its mutex, and wakeFd to
// announce what they put there.
struct HttpFront::Loop {
    int epollFd = -1;
    int wakeFd = -1;
    std::unordered_map<Connection*, std::unique_ptr<Connection>> connections;
    std::atomic<size_t> load{0};  // connections, with those in the inbox
    std::mutex inboxMutex;
    std::vector<Incoming> inbox;  // accepted by another loop, for this one
    ~Loop() {
        if (epollFd >= 0) ::close(epollFd);
        if (wakeFd >= 0) ::close(wakeFd);
    }
};

// The state of one client between events. Its address is both the key in the loop's map and the
// epoll data, so it must stay where it was allocated. It does not close fd itself: Destroy does,
// or the front's destructor for those left over.
struct HttpFront::Connection {
    Connection(int socket, Loop& owner, const HttpLimits& limits) : fd(socket), loop(owner), parser(limits) {}

    const int fd;
    Loop& loop;
    std::string address, key;
    bool limited = true;  // counted in perAddress_
    Phase phase = Phase::Reading;
    // What epoll was last told to watch. It must match the events Adopt registers, since Watch
    // skips the system call when nothing changes.
    uint32_t watching = EPOLLIN;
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
    : options_(std::move(options)), handler_(std::move(handler)), refused_(std::move(refused)), tick_(std::move(tick)) {
    // Run always uses loops_[0], so there must be at least one.
    if (options_.loops == 0) options_.loops = 1;
}

HttpFront::~HttpFront() {
    // Connections can be left when a loop ended on an epoll error. Their sockets are closed here,
    // and each Loop closes its own two descriptors.
    for (auto& loop : loops_) {
        for (auto& [c, owned] : loop->connections) ::close(c->fd);
    }
    if (listenFd_ >= 0) ::close(listenFd_);
    if (spareFd_ >= 0) ::close(spareFd_);
}

// --- Binding and stopping ------------------------------------------------------------------

bool HttpFront::Bind(const std::string& host, int port, std::string& error) {
    const std::string where = host + ":" + std::to_string(port);
    addrinfo hints{};
    // The lookup may return IPv4 and IPv6 addresses; the first that can be bound and listened on
    // is kept, and the rest are not tried.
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
            // Saved before close, which may change errno.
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
    // Asked of the socket rather than copied from the argument, because with port 0 the system
    // picks a free one.
    port_ = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                              : reinterpret_cast<sockaddr_in&>(bound).sin_port);
    // Held only to be given up: when descriptors run out, Accept closes it to have one to accept
    // with.
    spareFd_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    for (size_t i = 0; i < options_.loops; ++i) {
        auto loop = std::make_unique<Loop>();
        loop->epollFd = ::epoll_create1(EPOLL_CLOEXEC);
        loop->wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        // EPOLLEXCLUSIVE: a new connection wakes one waiting loop, not all of them.
        epoll_event listenEvent{};
        listenEvent.events = EPOLLIN | EPOLLEXCLUSIVE;
        listenEvent.data.ptr = &listenTag;
        epoll_event wakeEvent{};
        wakeEvent.events = EPOLLIN;
        wakeEvent.data.ptr = &wakeTag;
        if (loop->epollFd < 0 || loop->wakeFd < 0 ||
            ::epoll_ctl(loop->epollFd, EPOLL_CTL_ADD, listenFd_, &listenEvent) != 0 ||
            ::epoll_ctl(loop->epollFd, EPOLL_CTL_ADD, loop->wakeFd, &wakeEvent) != 0) {
            error = std::string("cannot wait for connections: ") + std::strerror(errno);
            // With no loops left, a later Run returns false at once.
            loops_.clear();
            return false;
        }
        loops_.push_back(std::move(loop));
    }
    return true;
}

void HttpFront::Stop() {
    // Set before the wake-ups, so that a loop woken by one finds the flag. The call does not wait
    // for the loops to end; Run returns when they have.
    stopping_ = true;
    for (auto& loop : loops_) {
        const uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(loop->wakeFd, &one, sizeof one);
    }
}

// Serves on the calling thread and one more for each further loop, and returns once all of them
// have ended. Only the first loop ticks, so tick_ is never run by two threads at once. False means
// there was nothing to run or that waiting or accepting failed, not an ordinary Stop.
bool HttpFront::Run() {
    if (loops_.empty()) return false;
    std::vector<std::thread> threads;
    for (size_t i = 1; i < loops_.size(); ++i) threads.emplace_back([this, i] { RunLoop(*loops_[i], false); });
    RunLoop(*loops_[0], true);
    for (auto& thread : threads) thread.join();
    // Handed to a loop that had already finished.
    for (auto& loop : loops_) {
        // These never became connections, so Destroy will not undo their counts; it is done here.
        for (auto& incoming : loop->inbox) {
            ::close(incoming.fd);
            std::lock_guard lock(countsMutex_);
            --open_;
            if (incoming.limited && --perAddress_[incoming.key] == 0) perAddress_.erase(incoming.key);
        }
        loop->inbox.clear();
    }
    ::close(listenFd_);
    listenFd_ = -1;
    return !listenFailed_;
}

// --- A loop ---------------------------------------------------------------------------------

void HttpFront::RunLoop(Loop& loop, bool ticks) {
    // One wait returns at most 64 events. The others stay ready and come with the next wait.
    std::vector<epoll_event> events(64);
    bool listening = true;
    auto lastSweep = Clock::now(), lastTick = lastSweep;
    while (true) {
        if (stopping_ && listening) {
            ::epoll_ctl(loop.epollFd, EPOLL_CTL_DEL, listenFd_, nullptr);
            listening = false;
        }
        // After a stop the loop goes on until its last connection is gone, so replies under way
        // can still be written, within the limits Sweep sets.
        if (!listening && loop.connections.empty()) break;
        const int count = ::epoll_wait(loop.epollFd, events.data(), static_cast<int>(events.size()),
                                       static_cast<int>(kSweepInterval.count()));
        // An interrupted wait gives -1 as well, but is harmless: the event loop below runs zero
        // times and the sweep follows as usual.
        if (count < 0 && errno != EINTR) {
            listenFailed_ = true;
            Stop();
            break;
        }
        for (int i = 0; i < count; ++i) {
            void* tag = events[i].data.ptr;
            if (tag == &listenTag) {
                // A stop may have come since the check at the top of this pass.
                if (listening && !stopping_) Accept(loop);
                continue;
            }
            if (tag == &wakeTag) {
                uint64_t ignored;
                // Resets the counter, which would otherwise keep the descriptor readable. It must
                // come before the inbox is taken: the other way round, a connection added between
                // the two would have its wake-up wiped out and would sit there unnoticed.
                [[maybe_unused]] const auto read = ::read(loop.wakeFd, &ignored, sizeof ignored);
                std::vector<Incoming> arrived;
                {
                    std::lock_guard lock(loop.inboxMutex);
                    arrived.swap(loop.inbox);
                }
                // Adopted after the lock is released, so that an accepting loop is not held up.
                for (auto& incoming : arrived) Adopt(loop, std::move(incoming));
                continue;
            }
            auto* c = static_cast<Connection*>(tag);
            bool done = false;
            // Each step returns true when the connection is finished. It is destroyed only below,
            // since the steps still use it on their way out.
            switch (c->phase) {
                case Phase::Reading: done = Read(*c); break;
                case Phase::Writing:
                    done = Write(*c);
                    // Requests that came pipelined behind the reply are answered now.
                    if (!done && c->phase == Phase::Reading && !c->pending.empty()) {
                        // Moved to a local first, because Process assigns c.pending while it still
                        // reads from the data it was given.
                        const std::string next = std::move(c->pending);
                        c->pending.clear();
                        done = Process(*c, next);
                    }
                    break;
                case Phase::Lingering: done = Linger(*c); break;
            }
            // A descriptor appears at most once in a batch of events, so no later entry of this
            // batch points to the connection destroyed here.
            if (done) Destroy(loop, c);
        }
        const auto now = Clock::now();
        // On a busy loop the sweep is held to its interval instead of running after every wake-up.
        // While stopping it runs on every pass, so idle connections close without delay.
        if (now - lastSweep >= kSweepInterval || stopping_) {
            lastSweep = now;
            // Collected first, because Destroy erases from the map being walked.
            std::vector<Connection*> done;
            for (auto& [c, owned] : loop.connections) {
                if (Sweep(*c, now)) done.push_back(c);
            }
            for (Connection* c : done) Destroy(loop, c);
        }
        if (ticks && now - lastTick >= kTickInterval) {
            lastTick = now;
            if (tick_) tick_();
        }
    }
}

void HttpFront::Accept(Loop& loop) {
    for (int i = 0; i < kAcceptsPerWake; ++i) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        const int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            switch (errno) {
                case EAGAIN:
                case ENOBUFS:
                case ENOMEM:
                    return;  // nothing waiting, or try again at the next wake-up
                // These belong to the call or to the one connection that failed, not to the
                // listening socket, so the next connection is tried.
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
                case ENFILE: {
                    // Out of descriptors: close the first waiting connection rather than
                    // leave it waiting and every loop awake for nothing.
                    std::lock_guard lock(countsMutex_);
                    // Closing the spare frees one descriptor for the accept, and reopening it
                    // makes it ready for the next time. The lock keeps two loops from giving it up
                    // at once.
                    if (spareFd_ >= 0) {
                        ::close(spareFd_);
                        const int waiting = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
                        if (waiting >= 0) ::close(waiting);
                        spareFd_ = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
                    }
                    refused_("unknown", 503, "refused a connection: the service has no file descriptors left");
                    return;
                }
                default:
                    // Any other error is taken as the listening socket failing: every loop is
                    // stopped and Run will return false.
                    listenFailed_ = true;
                    Stop();
                    return;
            }
        }
        std::string address, key;
        DescribePeer(peer, address, key);
        // The one exempt address is spared the limit per address, but still counts towards the
        // total.
        const bool limited = address != options_.unlimitedAddress;
        const char* refusal = nullptr;
        {
            std::lock_guard lock(countsMutex_);
            // Checked and counted under one lock, so two loops cannot both take the last place.
            // With a maximum of 100, a connection that finds 99 open is taken and one that finds
            // 100 is refused.
            if (open_ >= options_.maxConnections) {
                refusal = "too many connections are open";
            } else if (limited) {
                const auto counted = perAddress_.find(key);
                if (counted != perAddress_.end() && counted->second >= options_.maxConnectionsPerAddress) {
                    refusal = "too many connections from this address";
                }
            }
            if (!refusal) {
                ++open_;
                if (limited) ++perAddress_[key];
            }
        }
        // Done after the lock is released, since it sends and logs.
        if (refusal) {
            RefuseAtAccept(fd, address, refusal);
            continue;
        }
        Assign(loop, Incoming{fd, std::move(address), std::move(key), limited});
    }
}

void HttpFront::Assign(Loop& acceptor, Incoming incoming) {
    Loop* target = &acceptor;
    for (auto& loop : loops_) {
        // Only a strictly smaller load wins, so on a tie the connection stays here and needs no
        // wake-up. With loads of 3 here and 3 and 2 elsewhere, the loop with 2 gets it.
        if (loop->load < target->load) target = loop.get();
    }
    // Raised before the handover, so that the next choice already counts a connection still in the
    // inbox. Destroy lowers it again.
    ++target->load;
    if (target == &acceptor) {
        Adopt(acceptor, std::move(incoming));
        return;
    }
    {
        std::lock_guard lock(target->inboxMutex);
        target->inbox.push_back(std::move(incoming));
    }
    // Written after the push, so the woken loop finds the connection in its inbox.
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(target->wakeFd, &one, sizeof one);
}

void HttpFront::Adopt(Loop& loop, Incoming incoming) {
    auto connection = std::make_unique<Connection>(incoming.fd, loop, options_.limits);
    connection->address = std::move(incoming.address);
    connection->key = std::move(incoming.key);
    connection->limited = incoming.limited;
    // For the first request the header deadline runs from here, not from its first byte, so a
    // client that connects and stays silent is also timed.
    connection->start = connection->lastProgress = Clock::now();
    // Without this, a small reply could be held back until the client had acknowledged earlier
    // data.
    const int one = 1;
    ::setsockopt(incoming.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.ptr = connection.get();
    Connection* raw = connection.get();
    // Put in the map before it is registered, so that a failure can go through Destroy, which
    // closes the socket and undoes the counts.
    loop.connections.emplace(raw, std::move(connection));
    if (::epoll_ctl(loop.epollFd, EPOLL_CTL_ADD, incoming.fd, &event) != 0) Destroy(loop, raw);
}

void HttpFront::RefuseAtAccept(int fd, const std::string& address, const std::string& why) {
    const std::string reply = SerializeResponse({503, ErrorBody("too_many_connections", why), "application/json"}, false);
    // One attempt without waiting: accepting must not hang on a client being refused, so the reply
    // may be cut short or lost.
    [[maybe_unused]] const auto sent = ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::close(fd);
    refused_(address, 503, "refused a connection from " + address + ": 503 too_many_connections (" + why + ")");
}

// Returns true when the connection is to be destroyed now. A late request is answered with 408
// instead, and then the result is that of the write, usually false, because the connection goes on
// to linger.
bool HttpFront::Sweep(Connection& c, Clock::time_point now) {
    switch (c.phase) {
        case Phase::Writing:
            // Measured from the last bytes sent, so a slow client that keeps taking some is not
            // cut off however long the reply is.
            return now - c.lastProgress > options_.writeTimeout;
        case Phase::Lingering:
            return now - c.lastProgress > kLingerTime;
        case Phase::Reading:
            break;
    }
    // On a stop, a connection still waiting for a request or the rest of one is closed without a
    // reply.
    if (stopping_) return true;
    if (!c.parser.Started()) {
        // Nothing of a request has come: an idle connection, closed without a word.
        return now - c.start > (c.firstRequest ? options_.headerTimeout : options_.keepAliveTimeout);
    }
    // Counted from start and not from the last byte, so headers sent one byte at a time do not
    // extend it.
    if (!c.parser.HeadersComplete() && now - c.start > options_.headerTimeout) {
        return Refuse(c, 408, "request_timeout",
                      "the request's headers did not come within " + SecondsText(options_.headerTimeout));
    }
    if (c.parser.HeadersComplete() && now - c.headersAt > options_.bodyTimeout) {
        return Refuse(c, 408, "request_timeout",
                      "the request's body did not come within " + SecondsText(options_.bodyTimeout));
    }
    // A separate limit on silence, which can end a request that is still within its header or body
    // time.
    if (now - c.lastProgress > options_.readTimeout) {
        return Refuse(c, 408, "request_timeout", "nothing came for " + SecondsText(options_.readTimeout));
    }
    return false;
}

// The single way out for an adopted connection: it reverses the counts made by Accept and Assign.
// Afterwards c points to freed memory. An address whose count falls to zero is erased, so the map
// holds only those with open connections.
void HttpFront::Destroy(Loop& loop, Connection* c) {
    ::close(c->fd);
    --loop.load;
    {
        std::lock_guard lock(countsMutex_);
        --open_;
        if (c->limited) {
            const auto counted = perAddress_.find(c->key);
            if (counted != perAddress_.end() && --counted->second == 0) perAddress_.erase(counted);
        }
    }
    loop.connections.erase(c);
}

void HttpFront::Watch(Connection& c, uint32_t events) {
    if (c.watching == events) return;
    c.watching = events;
    epoll_event event{};
    event.events = events;
    event.data.ptr = &c;
    ::epoll_ctl(c.loop.epollFd, EPOLL_CTL_MOD, c.fd, &event);
}

// --- Requests -------------------------------------------------------------------------------

bool HttpFront::Read(Connection& c) {
    char buffer[kReadChunk];
    // Takes one chunk for each event. If more has come, epoll reports the socket again, so one
    // busy client cannot keep the loop to itself.
    const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
    if (n > 0) {
        c.lastProgress = Clock::now();
        return Process(c, std::string_view(buffer, static_cast<size_t>(n)));
    }
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return false;
    return true;  // the client closed (or broke) the connection: nothing to answer
}

// Feeds the bytes to the parser and answers each complete request in turn, until more input is
// needed or a reply cannot be finished yet. Returns true when the connection is to be destroyed.
bool HttpFront::Process(Connection& c, std::string_view data) {
    std::string next;  // pipelined requests after the one answered
    while (true) {
        const bool wasStarted = c.parser.Started();
        size_t used = 0;
        const auto result = c.parser.Feed(data, used);
        // A later request is timed from its first byte, so the idle time between requests does not
        // use up its header deadline.
        if (!wasStarted && c.parser.Started() && !c.firstRequest) c.start = Clock::now();
        if (result == HttpRequestParser::Result::Failed) {
            const HttpError error = c.parser.Error();
            return Refuse(c, error.status, error.code, error.message);
        }
        if (result == HttpRequestParser::Result::NeedMore) {
            // The zero time means not yet set, so the body deadline starts once and later chunks
            // do not move it. AfterReply sets it back to zero.
            if (c.parser.HeadersComplete() && c.headersAt == Clock::time_point{}) c.headersAt = Clock::now();
            if (c.parser.HeadersComplete() && c.parser.ExpectsContinue() && !c.continueSent) {
                // Once for each request, and only while its body is incomplete; a client that sent
                // everything in one go gets the reply directly.
                c.continueSent = true;
                static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
                // The last reply went out whole, so this one fits the socket's buffer.
                if (::send(c.fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL | MSG_DONTWAIT) !=
                    static_cast<ssize_t>(kContinue.size())) {
                    return true;
                }
            }
            return false;
        }
        HttpRequest& request = c.parser.Request();
        request.remoteAddress = c.address;
        // Runs on the loop's own thread, so the loop's other connections wait until it returns.
        const HttpResponse response = handler_(request);
        // Read after the handler, so a stop during its work makes this the connection's last
        // reply.
        const bool keepAlive = request.keepAlive && !stopping_;
        const std::string_view rest = data.substr(used);
        if (!keepAlive) return StartWrite(c, SerializeResponse(response, false), true);
        // Copied, because the caller's buffer is gone by the time a waiting write resumes. If one
        // read brings two requests of 100 bytes, used is 100 and the second 100 bytes are kept
        // here.
        c.pending.assign(rest);
        if (StartWrite(c, SerializeResponse(response, true), false)) return true;
        // The reply is still being written, or the connection is waiting for its next
        // request; a pipelined one is answered now, in order.
        if (c.phase != Phase::Reading || c.pending.empty()) return false;
        // next owns the bytes that data views on the following turn, while c.pending is filled
        // anew.
        next = std::move(c.pending);
        c.pending.clear();
        data = next;
    }
}

bool HttpFront::Refuse(Connection& c, int status, const std::string& code, const std::string& message) {
    const HttpRequest& request = c.parser.Request();
    // The parser may have failed before it had a method, and then there is nothing to quote.
    const std::string what = request.method.empty()
                                 ? "a request"
                                 : Printable(request.method, 16) + " " + Printable(request.target, kLoggedTargetBytes);
    refused_(c.address, status,
             "refused " + what + " from " + c.address + ": " + std::to_string(status) + " " + code + " (" + message + ")");
    // Whatever followed is dropped, as no further request is answered on this connection.
    c.pending.clear();
    return StartWrite(c, SerializeResponse({status, ErrorBody(code, message), "application/json"}, false), true);
}

// --- Replies --------------------------------------------------------------------------------

bool HttpFront::StartWrite(Connection& c, std::string bytes, bool close) {
    // The reply is moved into the connection, so it outlives this call if the socket fills up.
    // Writing is tried at once, and the phase may already have changed again on return, which is
    // why Process looks at it.
    c.out = std::move(bytes);
    c.outSent = 0;
    c.closeAfterWrite = close;
    c.phase = Phase::Writing;
    return Write(c);
}

// Sends from outSent until all is out or the socket is full, and is called again when there is
// room. MSG_NOSIGNAL turns a broken connection into an error here, where a signal could end the
// process.
bool HttpFront::Write(Connection& c) {
    while (c.outSent < c.out.size()) {
        const ssize_t n = ::send(c.fd, c.out.data() + c.outSent, c.out.size() - c.outSent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            c.outSent += static_cast<size_t>(n);
            c.lastProgress = Clock::now();
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            // Only room to write is watched now, so a client gets no further input read until it
            // has taken its reply.
            Watch(c, EPOLLOUT);
            return false;
        } else {
            return true;  // the client is gone
        }
    }
    c.out.clear();
    return AfterReply(c);
}

// Readies the connection for its next request or starts closing it. c.pending is left alone,
// because the caller answers what is in it.
bool HttpFront::AfterReply(Connection& c) {
    if (c.closeAfterWrite) return BeginLinger(c);
    c.parser.Reset();
    c.continueSent = false;
    c.firstRequest = false;
    c.headersAt = {};
    // From here the keep-alive time runs, until the next request's first byte sets start again.
    c.start = c.lastProgress = Clock::now();
    c.phase = Phase::Reading;
    Watch(c, EPOLLIN);
    return false;
}

// Closing a socket with unread input makes TCP send a reset, which can destroy the reply before
// the client has read it. So only the sending side is shut, and input is drained for a while.
bool HttpFront::BeginLinger(Connection& c) {
    ::shutdown(c.fd, SHUT_WR);
    c.phase = Phase::Lingering;
    c.lingered = 0;
    c.pending.clear();
    // Linger does not move this on, so the time is a total and a client that keeps sending cannot
    // extend it.
    c.lastProgress = Clock::now();
    Watch(c, EPOLLIN);
    return false;
}

bool HttpFront::Linger(Connection& c) {
    char buffer[kReadChunk];
    for (;;) {
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            c.lingered += static_cast<size_t>(n);
            // Past 1048576 bytes the connection is dropped even if its time is not up.
            if (c.lingered > kLingerBytes) return true;
            continue;
        }
        // Zero means the client has closed, so this is finished, as it is after a real error. An
        // empty socket only means waiting for more.
        return !(n < 0 && (errno == EAGAIN || errno == EINTR));
    }
}

}  // namespace server
