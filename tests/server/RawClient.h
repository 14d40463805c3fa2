#pragma once
// A client that writes raw bytes to the service, as a hostile one would, from a loopback
// address of its choosing (127.0.0.2 counts as another client than 127.0.0.1), and reads
// the replies as they come.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace servertest {

struct RawReply {
    int status = 0;
    std::string head;  // the status line and headers
    std::string body;
    bool closes = false;  // says Connection: close
};

class RawClient {
public:
    explicit RawClient(int port, const char* from = "127.0.0.1") {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &local.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local);
        sockaddr_in service{};
        service.sin_family = AF_INET;
        service.sin_port = htons(static_cast<uint16_t>(port));
        ::inet_pton(AF_INET, "127.0.0.1", &service.sin_addr);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&service), sizeof service) == 0;
    }
    ~RawClient() {
        if (fd_ >= 0) ::close(fd_);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return connected_; }

    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }

    // The next whole reply, or status 0 when none came within timeout (or the service
    // closed the connection first).
    RawReply Next(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (true) {
            const auto headEnd = buffer_.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                RawReply reply;
                reply.head = buffer_.substr(0, headEnd);
                reply.status = std::atoi(reply.head.c_str() + 9);
                size_t length = 0;
                for (const char* name : {"\r\nContent-Length: ", "\r\ncontent-length: "}) {
                    const auto at = reply.head.find(name);
                    if (at != std::string::npos) length = std::stoul(reply.head.substr(at + std::string(name).size()));
                }
                reply.closes = reply.head.find("\r\nConnection: close") != std::string::npos;
                if (buffer_.size() >= headEnd + 4 + length) {
                    reply.body = buffer_.substr(headEnd + 4, length);
                    buffer_.erase(0, headEnd + 4 + length);
                    return reply;
                }
            }
            if (!Fill(end)) return {};
        }
    }

    // True when the service closes the connection (or resets it) within timeout; what it
    // sent before is kept for Next.
    bool ClosedWithin(std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (Fill(end)) {
        }
        return closed_;
    }

    // Still open, with nothing to read: the service neither answered nor gave up.
    bool Waiting() {
        char c;
        const ssize_t n = ::recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT);
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }

private:
    // Reads what comes before end; false at the deadline or once the connection closed.
    bool Fill(std::chrono::steady_clock::time_point end) {
        if (closed_) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
        char chunk[16384];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) {
            closed_ = true;
            return false;
        }
        buffer_.append(chunk, static_cast<size_t>(n));
        return true;
    }

    int fd_ = -1;
    bool connected_ = false;
    bool closed_ = false;
    std::string buffer_;
};

// Lets this process open as many sockets as the system allows it.
inline void RaiseFileLimit() {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
}

}  // namespace servertest
