#pragma once
// The leaderboard service: HTTP and JSON in front of a Storage.
//
//   GET  /healthz                                   200 {"status":"ok"}, 503 when storage is down
//   POST /v1/devices            {"device":ID}        201 {"device":ID,"token":T}, once per device
//   GET  /v1/collections/C/top?limit=N               200 {"documents":[{"id","name","score"}...]}
//   GET  /v1/collections/C/documents/ID              200 {"id","name","score"}, 404 when absent
//   GET  /v1/collections/C/rank?score=S              200 {"higher":N,"total":M}: documents
//                                                    scoring above S (equal is not above), and all,
//                                                    from a copy at most a few seconds old
//                                                    (RankSnapshots.h)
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
// storage down) and is logged (RefusalLog sums repeated ones); nothing is half-written.
//
// HTTP itself is HttpFront's: the limits on connections, headers and bodies, the
// deadlines and the framing rules are refused there (400, 408, 413, 414, 431, 503 ...)
// in the same JSON shape, before a request reaches a route.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "server/HttpFront.h"
#include "server/RankSnapshots.h"
#include "server/RateLimiter.h"
#include "server/RefusalLog.h"
#include "server/SharedPortClaim.h"
#include "server/Storage.h"
#include "server/TopCache.h"

namespace server {

struct ServiceOptions {
    size_t workers = 64;          // threads reading and running requests, each with a database connection
    size_t maxBodyBytes = 4096;   // larger request bodies get 413
    size_t maxHeaderCount = 100;  // header lines; more get 431
    size_t maxHeaderBytes = 16384;  // the whole header section; larger gets 431
    size_t maxConnections = 4096;
    size_t maxConnectionsPerAddress = 64;
    int writesPerMinute = 10;     // per token and per address; 0 turns the limit off
    int registrationsPerMinute = 10;  // per address
    int headerTimeoutSeconds = 10;  // a request's headers must have come within this
    int bodyTimeoutSeconds = 10;    // and its body within this after them
    int readTimeoutSeconds = 5;     // without a byte of a request begun
    int writeTimeoutSeconds = 5;    // without progress writing a reply
    int keepAliveSeconds = 5;       // an idle connection between requests
    int maxTopLimit = 100;
    // How long a top list answered from the database is answered again without asking it
    // (TopCache: a write through this service that enters the list drops it at once); 0
    // asks the database every time.
    int topCacheMilliseconds = 1000;

    // How old the copy of a collection's scores that answers ranks may grow before it is
    // read again in the background (RankSnapshots.h). 0: every rank reads the scores.
    int rankRefreshSeconds = 5;
    // Lets several services listen on one port (SO_REUSEPORT). They must serve one
    // database: Bind refuses when another service on the port serves a different one.
    bool sharePort = false;
    // The address of a reverse proxy in front of the service: for its requests the client's
    // address (for the per-address limits and the log) is the last X-Forwarded-For entry.
    // Empty: no proxy is believed, and every address counts as itself.
    std::string trustedProxy;
    // One log line per request answered (method, path and query, status, client): for an
    // operator who must see what reached the service. Off: only refusals and failures.
    bool logRequests = false;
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
    int Port() const { return front_.Port(); }
    // Serves until Stop; then finishes the requests in flight and returns. False when the
    // listening socket failed.
    bool Run();
    // From any thread, a signal watcher for instance; also before Run has begun.
    void Stop();

    // Answers one request as the routes do; a worker of the front calls it, and so can a
    // test or a fuzzer without a socket.
    HttpResponse Handle(const HttpRequest& req);

    // For tests: ages the copies that answer ranks without waiting.
    void AdvanceRankClock(std::chrono::steady_clock::duration by) { ranks_.AdvanceClock(by); }

private:
    std::string ClientAddress(const HttpRequest& req) const;
    void Refuse(const HttpRequest& req, HttpResponse& res, int status, const std::string& code,
                const std::string& message);
    void Fail(const HttpRequest& req, HttpResponse& res, const std::string& error);
    // True when the path names a known collection (or a well-formed device id); otherwise
    // the request is refused and false comes back.
    bool CheckCollection(const HttpRequest& req, HttpResponse& res, const std::string& collection);
    bool CheckDevice(const HttpRequest& req, HttpResponse& res, const std::string& device);
    void Route(const HttpRequest& req, HttpResponse& res);
    void Register(const HttpRequest& req, HttpResponse& res);
    void Top(const HttpRequest& req, HttpResponse& res, const std::string& collection);
    void GetDocument(const HttpRequest& req, HttpResponse& res, const std::string& collection, const std::string& device);
    void Rank(const HttpRequest& req, HttpResponse& res, const std::string& collection);
    void PutDocument(const HttpRequest& req, HttpResponse& res, const std::string& collection, const std::string& device);
    void DeleteDevice(const HttpRequest& req, HttpResponse& res, const std::string& device);
    // The device a token hash belongs to, "" for a hash no device holds. False when the
    // storage is down (and the request has been answered).
    bool OwnerOf(const HttpRequest& req, HttpResponse& res, const std::string& hash, std::string& owner);
    void Health(const HttpRequest& req, HttpResponse& res);

    Storage& storage_;
    ServiceOptions options_;
    LogSink log_;
    RefusalLog refusals_;
    RateLimiter writesPerToken_;
    RateLimiter writesPerAddress_;
    RateLimiter registrationsPerAddress_;
    TopCache topCache_;
    RankSnapshots ranks_;
    HttpFront front_;
    SharedPortClaim portClaim_;
};

}  // namespace server
