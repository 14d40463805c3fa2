#pragma once
// The leaderboard service: HTTP and JSON in front of a Storage.
//
//   GET  /healthz                                   200 {"status":"ok"}, 503 when storage is down
//   POST /v1/devices            {"device":ID}        201 {"device":ID,"token":T}, once per device
//   GET  /v1/collections/C/top?limit=N               200 {"documents":[{"id","name","score"}...]}
//   GET  /v1/collections/C/documents/ID              200 {"id","name","score"}, 404 when absent
//   PUT  /v1/collections/C/documents/ID {"name","score"}  with "Authorization: Bearer T"
//                                                    200 {"stored":bool,"document":{...}}
//   DELETE /v1/devices/ID   with "Authorization: Bearer T"
//                                                    200 {"device":ID,"deleted":N}
//
// A delete removes every document of the device in every collection and its
// registration, so a deleted device leaves nothing behind; its token is then unknown.
// Only the device's own token deletes; asking again (or for a device the service never
// knew) is a success with 0 deleted. It counts against the same limits as a write.
//
// A write keeps the best: it stores the name and score only when the score beats the one
// stored. Reads need no token; a write needs the token of the device it names. Every
// refusal is {"error":CODE,"message":TEXT} with its status (400 bad request, 401 no or
// unknown token, 403 another device's document, 404 unknown collection or document,
// 409 device already registered, 413 body over the limit, 429 too many writes, 503
// storage down) and one log line; nothing is half-written.
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "server/RateLimiter.h"
#include "server/Storage.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

struct ServiceOptions {
    size_t workers = 64;          // threads serving connections
    size_t queueLimit = 1024;     // accepted connections waiting for a worker
    size_t maxBodyBytes = 4096;   // larger request bodies get 413
    int writesPerMinute = 10;     // per token and per address; 0 turns the limit off
    int registrationsPerMinute = 10;  // per address
    int readTimeoutSeconds = 5;
    int writeTimeoutSeconds = 5;
    int maxTopLimit = 100;
    // The address of a reverse proxy in front of the service: for its requests the client's
    // address (for the per-address limits and the log) is the last X-Forwarded-For entry.
    // Empty: no proxy is believed, and every address counts as itself.
    std::string trustedProxy;
};

class LeaderboardService {
public:
    using LogSink = std::function<void(const std::string& line)>;

    LeaderboardService(Storage& storage, ServiceOptions options, LogSink log);
    ~LeaderboardService();
    LeaderboardService(const LeaderboardService&) = delete;
    LeaderboardService& operator=(const LeaderboardService&) = delete;

    // Binds host:port (port 0: any free port); false with error set when it cannot.
    bool Bind(const std::string& host, int port, std::string& error);
    int Port() const { return port_; }
    // Serves until Stop; then finishes the requests in flight and returns. False when the
    // listening socket failed.
    bool Run();
    // From any thread, a signal watcher for instance; also just before Run has begun. Once
    // Bind has succeeded, Run must be called (or Stop waits for it).
    void Stop();

private:
    void AddRoutes();
    std::string ClientAddress(const httplib::Request& req) const;
    void Refuse(const httplib::Request& req, httplib::Response& res, int status, const std::string& code,
                const std::string& message);
    void Fail(const httplib::Request& req, httplib::Response& res, const std::string& error);
    // True when the path names a known collection (or a well-formed device id); otherwise
    // the request is refused and false comes back.
    bool CheckCollection(const httplib::Request& req, httplib::Response& res, const std::string& collection);
    bool CheckDevice(const httplib::Request& req, httplib::Response& res, const std::string& device);
    void Register(const httplib::Request& req, httplib::Response& res);
    void Top(const httplib::Request& req, httplib::Response& res);
    void GetDocument(const httplib::Request& req, httplib::Response& res);
    void PutDocument(const httplib::Request& req, httplib::Response& res);
    void DeleteDevice(const httplib::Request& req, httplib::Response& res);
    // The device a token hash belongs to, "" for a hash no device holds. False when the
    // storage is down (and the request has been answered).
    bool OwnerOf(const httplib::Request& req, httplib::Response& res, const std::string& hash, std::string& owner);
    void Health(const httplib::Request& req, httplib::Response& res);

    Storage& storage_;
    ServiceOptions options_;
    LogSink log_;
    RateLimiter writesPerToken_;
    RateLimiter writesPerAddress_;
    RateLimiter registrationsPerAddress_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
    int listenSocket_ = -1;
    std::mutex runMutex_;
    bool stopRequested_ = false;
    bool runEnded_ = false;
};

}  // namespace server
