/*
 * Join binds and listens on a claim of its own, starts a thread that answers it, and only then
 * reads the table of sockets and asks each other claim for its id. The thread sends the id and a
 * newline to whoever connects, and Ask reads up to that newline. The socket and the thread last
 * until the destructor, so the claim stands as long as the object.
 */
#include "server/SharedPortClaim.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <vector>

namespace server {

namespace {

// The closing hyphen ends the number, so a search for port 80 does not match a claim on 8080.
std::string ClaimPrefix(int port) { return "cogniflux-leaderboard-port-" + std::to_string(port) + "-"; }

// An abstract name (a leading NUL): no file to leave behind, gone with its holder.
socklen_t ClaimAddress(const std::string& name, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    const size_t length = std::min(name.size(), sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, name.data(), length);
    // The length counts the leading NUL and the name only; in an abstract address further zero
    // bytes would be part of the name.
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
}

// The names of the claims on the port, this process's own left out.
std::vector<std::string> OtherClaims(int port, const std::string& own) {
    std::vector<std::string> names;
    std::ifstream table("/proc/net/unix");
    std::string prefix(1, '@');  // how the table shows an abstract name
    prefix += ClaimPrefix(port);
    for (std::string line; std::getline(table, line);) {
        const auto at = line.find(prefix);
        if (at == std::string::npos) continue;
        const std::string name = line.substr(at + 1);
        // Sockets accepted from a listener appear in the table under its name too, so one claim
        // can be listed more than once.
        if (name != own && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

// The id a claim answers with, or "" when it cannot be asked (its service is stopping).
std::string Ask(const std::string& name) {
    sockaddr_un address;
    const socklen_t length = ClaimAddress(name, address);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return "";
    const timeval timeout{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string answer;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        char buffer[256];
        ssize_t n;
        while (answer.find('\n') == std::string::npos && answer.size() < 1024 &&
               (n = ::read(fd, buffer, sizeof buffer)) > 0) {
            answer.append(buffer, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    // An answer without its newline is incomplete and counts as none.
    const auto newline = answer.find('\n');
    return newline == std::string::npos ? "" : answer.substr(0, newline);
}

}  // namespace

SharedPortClaim::~SharedPortClaim() {
    if (fd_ < 0) return;
    ::shutdown(fd_, SHUT_RDWR);  // wakes the answerer's accept
    // The join waits until the thread has left accept4, so the descriptor is closed only when the
    // thread no longer uses it.
    if (answerer_.joinable()) answerer_.join();
    ::close(fd_);
}

bool SharedPortClaim::Join(int port, const std::string& databaseId, std::string& error) {
    // The own claim first, so that two services joining at once see each other.
    static std::atomic<int> claims{0};
    const std::string own = ClaimPrefix(port) + std::to_string(::getpid()) + "-" + std::to_string(claims++);
    sockaddr_un address;
    const socklen_t length = ClaimAddress(own, address);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) != 0 || ::listen(fd_, 16) != 0) {
        error = std::string("cannot claim a share of port ") + std::to_string(port) + ": " + std::strerror(errno);
        return false;
    }
    // Set before the thread starts, since Answer reads it without a lock.
    databaseId_ = databaseId;
    answerer_ = std::thread([this] { Answer(); });
    for (const std::string& other : OtherClaims(port, own)) {
        const std::string id = Ask(other);
        if (!id.empty() && id != databaseId) {
            error = "another service on port " + std::to_string(port) +
                    " serves another database; services that share a port must share one database";
            return false;
        }
    }
    return true;
}

void SharedPortClaim::Answer() {
    const std::string answer = databaseId_ + "\n";
    for (;;) {
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // shut down
        }
        // With MSG_NOSIGNAL a client that has hung up gives an error here, not a SIGPIPE that
        // would end the process.
        [[maybe_unused]] const auto written = ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        ::close(client);
    }
}

}  // namespace server
