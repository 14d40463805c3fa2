#pragma once
// The online leaderboard over HTTP: the client of the leaderboard service
// (cogniflux-leaderboard). Like the embedded backend it runs the requests one at a time,
// in order, on an engine worker of its own, and completes their tasks there.
//
// Every request has a 2 s connect and a 5 s total time-out. A reply that is not what the
// protocol says (not JSON, wrong types, larger than 256 KiB) fails the request with a log
// line; nothing a service sends can crash the game.
//
// The device registers once per service and keeps its token in the data folder
// ("leaderboard-token", readable by the user only), next to device-id; the file is read
// again whenever it changes, and one that is damaged is moved aside, never written over.
// When the service already holds the device's id under a token this folder does not have
// (lost, damaged: it answers 409), the device registers under a new id for that service
// alone, kept in the token file; its own id stays what it is everywhere else.
//
// A write the service cannot take now is kept in "leaderboard-outbox.json" and sent,
// oldest first, when the service answers again: at the next start or before the next
// write. That is every write but one the service itself refuses for its content (400,
// 404, 413 with its error body): no answer, a refused or lost token, an overload, and any
// reply that is not the service's (a captive portal's page, a proxy's error, a body of the
// wrong shape). The outbox holds one entry per document (the best score waiting for it),
// so each is sent at most once; the local tables are never touched by it. While the
// service cannot be reached (or something else answers), reading a document answers from
// the outbox (or "does not exist"), so that the save after an offline game still happens
// and its score waits there; the service keeps the best anyway.
//
// The player may turn the online leaderboard off (SetRequestsAllowed): then no request
// leaves this computer at all. Reads, the rank and deletes fail at once, a write is neither
// sent nor kept for later (the local tables have it), and what waits in the outbox from
// before stays there until the board is on again.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Worker.h"
#include "services/leaderboard/DocumentBackend.h"
#include "services/leaderboard/EmbeddedLeaderboardBackend.h"

namespace services {

class HttpLeaderboardBackend : public DocumentBackend {
public:
    static constexpr const char* kTokenFile = "leaderboard-token";
    static constexpr const char* kOutboxFile = "leaderboard-outbox.json";

    struct Options {
        std::string baseUrl;     // "http://127.0.0.1:8770", with or without a final "/"
        std::string dataFolder;  // where the token and the outbox live
        std::chrono::milliseconds connectTimeout{2000};
        std::chrono::milliseconds totalTimeout{5000};
        size_t maxReplyBytes = 256 * 1024;
        bool useOutbox = true;   // false: a failed write is only a failure
        // The libcurl to load ("" for the system's). Without one the service counts as
        // unreachable: writes wait in the outbox as they do when the network is down.
        std::string curlLibrary;
    };

    // True for an http:// or https:// address with a host; anything else is refused
    // before a request is made.
    static bool IsServiceUrl(const std::string& url);

    // Whether requests may leave this computer, for every backend of the process (the
    // parents' area's switch; on at start). Safe from any thread.
    static void SetRequestsAllowed(bool allowed) { requestsAllowed_.store(allowed); }
    static bool RequestsAllowed() { return requestsAllowed_.load(); }

    explicit HttpLeaderboardBackend(Options options);
    // Finishes every request already made (a queued write is sent or kept in the outbox),
    // then joins the worker.
    ~HttpLeaderboardBackend() override;
    HttpLeaderboardBackend(const HttpLeaderboardBackend&) = delete;
    HttpLeaderboardBackend& operator=(const HttpLeaderboardBackend&) = delete;

    Task<QuerySnapshot> RunQuery(const QueryRequest& query) override;
    Task<DocumentSnapshot> GetDocument(const std::string& collection, const std::string& id) override;
    Task<void> SetDocument(const std::string& collection, const std::string& id,
                           const FieldMap& fields) override;
    // Sends this device's delete with its token; a device never registered there sends
    // none. Once the service has deleted, the token and the scores still waiting in the
    // offline queue for this device are forgotten too. An unreachable service or a refusal
    // fails the task: nothing here is forgotten then.
    Task<int> DeleteDeviceDocuments(const std::string& deviceId) override;
    // Its token for this service and its scores in the offline queue.
    Task<void> ForgetDevice(const std::string& deviceId) override;
    // GET /v1/collections/C/rank?score=S, without a token: the service learns a score and
    // nothing of who asks.
    Task<RankCount> CountHigher(const std::string& collection, double score) override;

    // Completes once everything asked for before it has been done (tests wait on it).
    Task<void> Flush();

private:
    class Connection;
    using Job = std::function<void(Connection& connection)>;
    void Enqueue(Job job);

    static inline std::atomic<bool> requestsAllowed_{true};

    Options options_;
    std::unique_ptr<Connection> connection_;  // made, and used, by the worker's jobs only
    // Last, so that it is gone before what its jobs use.
    engine::Worker worker_{"leaderboard", engine::Worker::Frames::DoNotWait, engine::Worker::Idle::KeepThread};
};

// The top ten of collection on the service at baseUrl, read synchronously (the command
// line's listing). An unreachable service or a bad reply gives an empty list and sets error.
std::vector<RankedEntry> ReadTopTenOnline(const std::string& baseUrl, const std::string& collection,
                                          std::string* error = nullptr);

}  // namespace services
