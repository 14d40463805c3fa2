#include "server/LeaderboardService.h"

#include <httplib.h>
#include <sys/socket.h>

#include <charconv>
#include <chrono>
#include <thread>
#include <nlohmann/json.hpp>

#include "server/AccessRules.h"
#include "server/BoundedThreadPool.h"
#include "server/Tokens.h"

namespace server {

namespace {

using nlohmann::json;

const char* kJson = "application/json";

json DocumentJson(const StoredDocument& document) {
    return {{"id", document.id}, {"name", document.name}, {"score", document.score}};
}

// A log line never carries a line break or terminal control out of a request.
std::string Printable(std::string line) {
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return line;
}

void Reply(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), kJson);
}

// The token of "Authorization: Bearer <token>", or "" when the header is missing or
// of another kind.
std::string BearerToken(const httplib::Request& req) {
    const std::string header = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return "";
    return header.substr(prefix.size());
}

}  // namespace

LeaderboardService::LeaderboardService(Storage& storage, ServiceOptions options, LogSink log)
    : storage_(storage),
      options_(options),
      log_(std::move(log)),
      writesPerToken_(options.writesPerMinute),
      writesPerAddress_(options.writesPerMinute),
      registrationsPerAddress_(options.registrationsPerMinute),
      http_(std::make_unique<httplib::Server>()) {
    http_->new_task_queue = [workers = options_.workers, queue = options_.queueLimit] {
        return new BoundedThreadPool(workers, queue);
    };
    http_->set_payload_max_length(options_.maxBodyBytes);
    http_->set_read_timeout(options_.readTimeoutSeconds, 0);
    http_->set_write_timeout(options_.writeTimeoutSeconds, 0);
    // Short: an idle keep-alive connection also holds up a shut-down this long.
    http_->set_keep_alive_timeout(2);
    http_->set_keep_alive_max_count(1000);
    // Replies are small and written at once; without this, delayed ACKs add 40 ms to each.
    http_->set_tcp_nodelay(true);
    http_->set_socket_options([this](int sock) {
        httplib::default_socket_options(sock);
        listenSocket_ = sock;
    });
    AddRoutes();
}

LeaderboardService::~LeaderboardService() = default;

bool LeaderboardService::Bind(const std::string& host, int port, std::string& error) {
    port_ = port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
    if (port_ <= 0) {
        error = "cannot listen on " + host + ":" + std::to_string(port);
        return false;
    }
    // The library listens with a backlog of 5, which drops connections when many clients
    // connect at once; listening again on the same socket raises it.
    if (listenSocket_ >= 0) ::listen(listenSocket_, SOMAXCONN);
    return true;
}

bool LeaderboardService::Run() {
    const bool served = http_->listen_after_bind();
    std::lock_guard lock(runMutex_);
    runEnded_ = true;
    return served || stopRequested_;
}

void LeaderboardService::Stop() {
    // The library ignores a stop that comes before its accept loop is up, so wait for it
    // (or for Run to have ended on its own). Run is always called after a successful Bind.
    for (;;) {
        {
            std::lock_guard lock(runMutex_);
            stopRequested_ = true;
            if (runEnded_) return;
        }
        if (http_->is_running()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    http_->stop();
}

std::string LeaderboardService::ClientAddress(const httplib::Request& req) const {
    if (options_.trustedProxy.empty() || req.remote_addr != options_.trustedProxy) return req.remote_addr;
    // The proxy appends the address it saw to the header; earlier entries are the
    // client's own claims and are not believed.
    std::string forwarded = req.get_header_value("X-Forwarded-For");
    const auto comma = forwarded.rfind(',');
    if (comma != std::string::npos) forwarded = forwarded.substr(comma + 1);
    const auto first = forwarded.find_first_not_of(' ');
    if (first == std::string::npos) return req.remote_addr;
    forwarded = forwarded.substr(first, forwarded.find_last_not_of(' ') - first + 1);
    return forwarded.empty() ? req.remote_addr : forwarded;
}

void LeaderboardService::Refuse(const httplib::Request& req, httplib::Response& res, int status,
                                const std::string& code, const std::string& message) {
    Reply(res, status, {{"error", code}, {"message", message}});
    log_(Printable("refused " + req.method + " " + req.path + " from " + ClientAddress(req) + ": " +
                   std::to_string(status) + " " + code + " (" + message + ")"));
}

void LeaderboardService::Fail(const httplib::Request& req, httplib::Response& res, const std::string& error) {
    // The storage's own text goes to the log only.
    Reply(res, 503, {{"error", "storage_unavailable"}, {"message", "the leaderboard is not available now"}});
    log_(Printable("failed " + req.method + " " + req.path + ": " + error));
}

void LeaderboardService::AddRoutes() {
    auto& http = *http_;
    http.Get("/healthz", [this](const httplib::Request& req, httplib::Response& res) { Health(req, res); });
    http.Post("/v1/devices", [this](const httplib::Request& req, httplib::Response& res) { Register(req, res); });
    http.Get(R"(/v1/collections/([^/]+)/top)",
             [this](const httplib::Request& req, httplib::Response& res) { Top(req, res); });
    http.Get(R"(/v1/collections/([^/]+)/documents/([^/]+))",
             [this](const httplib::Request& req, httplib::Response& res) { GetDocument(req, res); });
    http.Put(R"(/v1/collections/([^/]+)/documents/([^/]+))",
             [this](const httplib::Request& req, httplib::Response& res) { PutDocument(req, res); });
    http.Delete(R"(/v1/devices/([^/]+))",
                [this](const httplib::Request& req, httplib::Response& res) { DeleteDevice(req, res); });

    // What the library answers on its own (an unknown path, a body over the limit, an
    // unsupported method) gets the same JSON shape and a log line.
    http.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty()) return;
        switch (res.status) {
            case 413:
                Refuse(req, res, 413, "body_too_large",
                       "request bodies are limited to " + std::to_string(options_.maxBodyBytes) + " bytes");
                break;
            case 404:
                Refuse(req, res, 404, "not_found", "no such endpoint");
                break;
            default:
                Refuse(req, res, res.status, "bad_request", "the request could not be served");
                break;
        }
    });
    http.set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr e) {
        std::string what = "unknown exception";
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
        }
        Reply(res, 500, {{"error", "internal"}, {"message", "the request failed"}});
        log_(Printable("error " + req.method + " " + req.path + ": " + what));
    });
}

void LeaderboardService::Health(const httplib::Request& req, httplib::Response& res) {
    std::string error;
    if (!storage_.Ping(error)) {
        Fail(req, res, error);
        return;
    }
    Reply(res, 200, {{"status", "ok"}});
}

void LeaderboardService::Register(const httplib::Request& req, httplib::Response& res) {
    if (!registrationsPerAddress_.Allow(ClientAddress(req))) {
        Refuse(req, res, 429, "too_many_requests", "too many registrations from this address; try again later");
        return;
    }
    const json body = json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object() || !body.contains("device") || !body["device"].is_string()) {
        Refuse(req, res, 400, "bad_request", "expected {\"device\": ID}");
        return;
    }
    const std::string device = body["device"].get<std::string>();
    if (!CheckDevice(req, res, device)) return;
    const auto token = NewToken();
    if (!token) {
        Fail(req, res, "the system's random source failed");
        return;
    }
    std::string error;
    switch (storage_.RegisterDevice(device, HashToken(*token), error)) {
        case StorageStatus::Ok:
            Reply(res, 201, {{"device", device}, {"token", *token}});
            return;
        case StorageStatus::Conflict:
            Refuse(req, res, 409, "device_taken", "this device is already registered");
            return;
        default:
            Fail(req, res, error);
            return;
    }
}

bool LeaderboardService::CheckCollection(const httplib::Request& req, httplib::Response& res, const std::string& collection) {
    if (IsKnownCollection(collection)) return true;
    Refuse(req, res, 404, "unknown_collection", "no collection named " + json(collection).dump());
    return false;
}

bool LeaderboardService::CheckDevice(const httplib::Request& req, httplib::Response& res, const std::string& device) {
    if (IsValidDeviceId(device)) return true;
    Refuse(req, res, 400, "bad_device", "a device id is 1 to 64 of A-Z, a-z, 0-9, - and _");
    return false;
}

void LeaderboardService::Top(const httplib::Request& req, httplib::Response& res) {
    const std::string collection = req.matches[1];
    if (!CheckCollection(req, res, collection)) return;
    int limit = 10;
    if (req.has_param("limit")) {
        const std::string text = req.get_param_value("limit");
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), limit);
        if (ec != std::errc() || end != text.data() + text.size() || limit < 1 || limit > options_.maxTopLimit) {
            Refuse(req, res, 400, "bad_limit", "limit is a whole number from 1 to " + std::to_string(options_.maxTopLimit));
            return;
        }
    }
    std::vector<StoredDocument> documents;
    std::string error;
    if (storage_.Top(collection, limit, documents, error) != StorageStatus::Ok) {
        Fail(req, res, error);
        return;
    }
    json list = json::array();
    for (const auto& document : documents) list.push_back(DocumentJson(document));
    Reply(res, 200, {{"documents", std::move(list)}});
}

void LeaderboardService::GetDocument(const httplib::Request& req, httplib::Response& res) {
    const std::string collection = req.matches[1];
    const std::string device = req.matches[2];
    if (!CheckCollection(req, res, collection) || !CheckDevice(req, res, device)) return;
    StoredDocument document;
    std::string error;
    switch (storage_.Get(collection, device, document, error)) {
        case StorageStatus::Ok:
            Reply(res, 200, DocumentJson(document));
            return;
        case StorageStatus::NotFound:
            // Not a refusal: the game asks before its first save. No log line.
            Reply(res, 404, {{"error", "document_not_found"}, {"message", "this device has no score here yet"}});
            return;
        default:
            Fail(req, res, error);
            return;
    }
}

bool LeaderboardService::OwnerOf(const httplib::Request& req, httplib::Response& res, const std::string& hash,
                                 std::string& owner) {
    std::string error;
    switch (storage_.DeviceForToken(hash, owner, error)) {
        case StorageStatus::Ok:
            return true;
        case StorageStatus::NotFound:
            owner.clear();
            return true;
        default:
            Fail(req, res, error);
            return false;
    }
}

void LeaderboardService::PutDocument(const httplib::Request& req, httplib::Response& res) {
    const std::string collection = req.matches[1];
    const std::string device = req.matches[2];
    if (!CheckCollection(req, res, collection) || !CheckDevice(req, res, device)) return;
    // Counted before the token is looked at, so that guessing tokens is as slow as writing.
    if (!writesPerAddress_.Allow(ClientAddress(req))) {
        Refuse(req, res, 429, "too_many_requests", "too many writes from this address; try again later");
        return;
    }
    const std::string token = BearerToken(req);
    if (token.empty()) {
        Refuse(req, res, 401, "token_required", "a write needs \"Authorization: Bearer <token>\"");
        return;
    }
    const std::string hash = HashToken(token);
    std::string owner;
    if (!OwnerOf(req, res, hash, owner)) return;
    if (owner.empty()) {
        Refuse(req, res, 401, "unknown_token", "the token is not one this service gave out");
        return;
    }
    std::string error;
    if (owner != device) {
        Refuse(req, res, 403, "not_your_document", "a device writes only its own document");
        return;
    }
    if (!writesPerToken_.Allow(hash)) {
        Refuse(req, res, 429, "too_many_requests", "too many writes from this device; try again later");
        return;
    }
    const json body = json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        Refuse(req, res, 400, "bad_request", "expected {\"name\": TEXT, \"score\": NUMBER}");
        return;
    }
    for (const auto& [key, value] : body.items()) {
        if (key != "name" && key != "score") {
            Refuse(req, res, 400, "bad_request", "a document has only \"name\" and \"score\"");
            return;
        }
    }
    if (!body.contains("name") || !body["name"].is_string() || !body.contains("score") ||
        !body["score"].is_number()) {
        Refuse(req, res, 400, "bad_request", "expected {\"name\": TEXT, \"score\": NUMBER}");
        return;
    }
    std::string reason;
    const auto name = CleanName(body["name"].get_ref<const std::string&>(), reason);
    if (!name) {
        Refuse(req, res, 400, "bad_name", reason);
        return;
    }
    const double score = body["score"].get<double>();
    if (!IsAllowedScore(collection, score, reason)) {
        Refuse(req, res, 400, "bad_score", reason);
        return;
    }
    bool stored = false;
    switch (storage_.KeepBest(collection, device, *name, score, stored, error)) {
        case StorageStatus::Ok:
            break;
        case StorageStatus::NotFound:  // the device was deleted since its token was checked
            Refuse(req, res, 401, "unknown_token", "the token is not one this service gave out");
            return;
        default:
            Fail(req, res, error);
            return;
    }
    StoredDocument now{device, *name, score};
    if (!stored && storage_.Get(collection, device, now, error) != StorageStatus::Ok) {
        Fail(req, res, error);
        return;
    }
    Reply(res, 200, {{"stored", stored}, {"document", DocumentJson(now)}});
}

void LeaderboardService::DeleteDevice(const httplib::Request& req, httplib::Response& res) {
    const std::string device = req.matches[1];
    if (!CheckDevice(req, res, device)) return;
    if (!writesPerAddress_.Allow(ClientAddress(req))) {
        Refuse(req, res, 429, "too_many_requests", "too many writes from this address; try again later");
        return;
    }
    // Without a token the request can still be answered: a device the service does not
    // know has nothing to delete, and anything else is refused below.
    const std::string token = BearerToken(req);
    const std::string hash = token.empty() ? "" : HashToken(token);
    if (!hash.empty()) {
        std::string owner;
        if (!OwnerOf(req, res, hash, owner)) return;
        if (!owner.empty() && owner != device) {
            Refuse(req, res, 403, "not_your_document", "a device deletes only its own documents");
            return;
        }
        if (!writesPerToken_.Allow(hash)) {
            Refuse(req, res, 429, "too_many_requests", "too many writes from this device; try again later");
            return;
        }
    }
    int deleted = 0;
    std::string error;
    switch (storage_.DeleteDevice(device, hash, deleted, error)) {
        case StorageStatus::Ok:
            Reply(res, 200, {{"device", device}, {"deleted", deleted}});
            if (deleted > 0 || !hash.empty()) {
                log_(Printable("deleted device " + device + " and its " + std::to_string(deleted) + " documents for " +
                               ClientAddress(req)));
            }
            return;
        case StorageStatus::Conflict:
            if (hash.empty()) {
                Refuse(req, res, 401, "token_required", "a delete needs \"Authorization: Bearer <token>\"");
            } else {
                Refuse(req, res, 401, "unknown_token", "the token is not one this service gave out");
            }
            return;
        default:
            Fail(req, res, error);
            return;
    }
}

}  // namespace server
