#pragma once
// Services that share a port (SO_REUSEPORT) must serve one database, or the kernel hands
// each client to one of them at random and registrations split between two leaderboards.
// Each service on a shared port holds a claim, an abstract Unix socket named after the
// port and its process, that answers with its database's id; a service that joins asks
// every claim on the port (the kernel lists them in /proc/net/unix) before it serves.
#include <string>
#include <thread>

namespace server {

class SharedPortClaim {
public:
    SharedPortClaim() = default;
    ~SharedPortClaim();
    SharedPortClaim(const SharedPortClaim&) = delete;
    SharedPortClaim& operator=(const SharedPortClaim&) = delete;

    // Holds this service's claim on port; false, with error, when a service already on
    // the port serves another database.
    bool Join(int port, const std::string& databaseId, std::string& error);

private:
    void Answer();

    int fd_ = -1;
    std::string databaseId_;
    std::thread answerer_;
};

}  // namespace server
