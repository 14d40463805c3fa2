/*
 * Answers the leaderboard's HTTP requests with JSON: it checks a request, calls the Storage and
 * turns the status that comes back into a reply. The front's workers enter through Handle, and
 * Route picks one handler by path and method. A check that fails writes the reply itself, through
 * Refuse (the client's fault) or Fail (the service's), so the handler must return at once. The
 * limiters, the top cache and the rank copies are shared by all requests. A change in the storage
 * that can alter a top list must be reported to the cache, or it would go on answering with the
 * old list.
 */
#include "server/LeaderboardService.h"

#include <charconv>
#include <chrono>
#include <nlohmann/json.hpp>

#include "server/AccessRules.h"
#include "server/Tokens.h"

namespace server {

namespace {

using nlohmann::json;

// Top, GetDocument and PutDocument all build their documents here, so a field added or renamed
// changes the three replies together.
json DocumentJson(const StoredDocument& document) {
    return {{"id", document.id}, {"name", document.name}, {"score", document.score}};
}

// A log line never carries a line break or terminal control out of a request.
std::string Printable(std::string line) {
    // The cast matters where char is signed: byte 0xC3 would be -61, count as below 0x20 and break
    // every UTF-8 name. Bytes from 0x80 up pass unchanged, and each replaced byte becomes one '?',
    // so the length stays the same.
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return line;
}

// dump throws on text that is not valid UTF-8. The status is set by then, but Handle catches the
// exception and overwrites both status and body with its 500.
void Reply(HttpResponse& res, int status, const json& body) {
    res.status = status;
    res.body = body.dump();
}

// The token of "Authorization: Bearer <token>", or "" when the header is missing or
// of another kind.
std::string BearerToken(const HttpRequest& req) {
    // The comparison with <= also sends a bare "Bearer " to the empty result, so callers have one
    // test for no token. "Bearer abc" has 10 characters, the prefix 7, and "abc" comes back.
    const std::string header = req.Header("Authorization");
    const std::string prefix = "Bearer ";
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return "";
    return header.substr(prefix.size());
}

// The path's segments between slashes, each percent-decoded; false when a segment is
// empty or an escape broken (no route has either).
bool SplitPath(std::string_view path, std::vector<std::string>& segments) {
    // The path is split before it is decoded, so an escaped slash stays inside its segment:
    // /v1/collections/a%2Fb/top gives the four segments v1, collections, a/b and top. On false,
    // segments may hold the ones read so far, and the caller must not use them.
    segments.clear();
    if (path.empty() || path.front() != '/') return false;
    path.remove_prefix(1);
    while (true) {
        const auto slash = path.find('/');
        std::string segment;
        // Without another slash, find gives npos and substr takes the rest. A path of "/" alone, a
        // doubled slash and a trailing slash each leave an empty segment and fail here.
        if (!PercentDecode(path.substr(0, slash), false, segment) || segment.empty()) return false;
        segments.push_back(std::move(segment));
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

// The return converts to milliseconds without loss: 5 becomes 5000 ms.
std::chrono::milliseconds Seconds(int seconds) { return std::chrono::seconds(seconds); }

// A new service option that concerns the front has to be copied here to take effect; fields not
// named keep the front's own defaults. The proxy is handed over as unlimitedAddress because
// connections through it share its one address, and a cap per address would count all its clients
// as one.
FrontOptions FrontOptionsFor(const ServiceOptions& options) {
    FrontOptions front;
    front.limits.maxBodyBytes = options.maxBodyBytes;
    front.limits.maxHeaderCount = options.maxHeaderCount;
    front.limits.maxHeaderBytes = options.maxHeaderBytes;
    front.loops = options.workers;
    front.maxConnections = options.maxConnections;
    front.maxConnectionsPerAddress = options.maxConnectionsPerAddress;
    front.unlimitedAddress = options.trustedProxy;
    front.headerTimeout = Seconds(options.headerTimeoutSeconds);
    front.bodyTimeout = Seconds(options.bodyTimeoutSeconds);
    front.readTimeout = Seconds(options.readTimeoutSeconds);
    front.writeTimeout = Seconds(options.writeTimeoutSeconds);
    front.keepAliveTimeout = Seconds(options.keepAliveSeconds);
    front.sharePort = options.sharePort;
    return front;
}

}  // namespace

// Members are built in the order the header declares them, not the order written here. log_ must
// come before refusals_, which is built from it (the parameter log is already moved from), and
// options_ before front_. The callbacks of front_ use the members declared above it, so it is
// built after them and destroyed before them. The lambdas hold this, so the object must stay where
// it is.
LeaderboardService::LeaderboardService(Storage& storage, ServiceOptions options, LogSink log)
    : storage_(storage),
      options_(options),
      log_(std::move(log)),
      refusals_(log_),
      writesPerToken_(options.writesPerMinute),
      writesPerAddress_(options.writesPerMinute),
      registrationsPerAddress_(options.registrationsPerMinute),
      topCache_(std::chrono::milliseconds(options.topCacheMilliseconds)),
      ranks_([this](const std::string& collection, std::vector<double>& ascending,
                    std::string& error) { return storage_.Scores(collection, ascending, error); },
             std::chrono::seconds(options.rankRefreshSeconds), [this](const std::string& line) { log_(Printable(line)); }),
      front_(
          FrontOptionsFor(options_), [this](HttpRequest& req) { return Handle(req); },
          [this](const std::string& address, int status, const std::string& line) {
              // Requests the front turns away before Handle land in the same RefusalLog as those
              // refused by the routes.
              refusals_.Refused(address, status, Printable(line));
          },
          [this] { refusals_.Flush(); }) {}

LeaderboardService::~LeaderboardService() = default;

// A port of its own needs only the front. A shared port first gets the database's id, then claims
// the port under that id, and a failure at either step leaves the port unbound.
bool LeaderboardService::Bind(const std::string& host, int port, std::string& error) {
    if (!options_.sharePort) return front_.Bind(host, port, error);
    const auto proposal = NewToken();
    std::string id;
    // Without a proposal the storage is not asked at all, and the error then names the random
    // source. What is claimed below is the id the storage hands back, not the proposal.
    if (!proposal || storage_.DatabaseId(*proposal, id, error) != StorageStatus::Ok) {
        error = "cannot read the database's id to share the port: " + (proposal ? error : "no random source");
        return false;
    }
    // Checked before listening, so that a service on the wrong database never takes a
    // connection; port 0 is known only once bound, and nobody else has it then.
    if (port != 0 && !portClaim_.Join(port, id, error)) return false;
    if (!front_.Bind(host, port, error)) return false;
    // A fixed port was claimed above, so the test stops there and does not claim it twice. For
    // port 0, front_.Port() now gives the number the system chose.
    return port != 0 || portClaim_.Join(front_.Port(), id, error);
}

bool LeaderboardService::Run() {
    const bool served = front_.Run();
    // Flushed only after the front has returned, so that refusals from the last requests are
    // included, and also when serving ended in failure.
    refusals_.Flush(RefusalLog::Clock::now(), /*final=*/true);
    return served;
}

void LeaderboardService::Stop() { front_.Stop(); }

// An exception from Route becomes a 500 with a fixed message, and its own text goes to the log
// only. The request log sits inside the same try, so a throwing log sink also replaces a finished
// reply, although the storage may have changed by then.
HttpResponse LeaderboardService::Handle(const HttpRequest& req) {
    HttpResponse res;
    try {
        Route(req, res);
        if (options_.logRequests) {
            constexpr size_t kLoggedTarget = 120;
            // The target is cut to 120 bytes before it is logged, and "..." marks a cut one; a
            // target of exactly 120 bytes is shown whole.
            log_(Printable(req.method + " " + req.target.substr(0, kLoggedTarget) +
                           (req.target.size() > kLoggedTarget ? "..." : "") + " " + std::to_string(res.status) + " for " +
                           ClientAddress(req)));
        }
    } catch (const std::exception& e) {
        Reply(res, 500, {{"error", "internal"}, {"message", "the request failed"}});
        log_(Printable("error " + req.method + " " + std::string(req.Path()) + ": " + e.what()));
    } catch (...) {
        Reply(res, 500, {{"error", "internal"}, {"message", "the request failed"}});
        log_(Printable("error " + req.method + " " + std::string(req.Path()) + ": unknown exception"));
    }
    return res;
}

void LeaderboardService::Route(const HttpRequest& req, HttpResponse& res) {
    std::vector<std::string> path;
    const bool ok = SplitPath(req.Path(), path);
    const std::string& method = req.method;
    // A path that could not be split counts as having no segments, so no route matches. Each
    // condition tests n before it indexes path, and a new route must keep that order.
    const size_t n = ok ? path.size() : 0;
    if (n == 1 && path[0] == "healthz" && method == "GET") return Health(req, res);
    if (n >= 2 && path[0] == "v1" && path[1] == "devices") {
        if (n == 2 && method == "POST") return Register(req, res);
        if (n == 3 && method == "DELETE") return DeleteDevice(req, res, path[2]);
    }
    // /v1/collections/C/documents/ID has five segments, with the collection in path[2] and the
    // device in path[4]. A known path with another method falls through to the 404 below.
    if (n >= 4 && path[0] == "v1" && path[1] == "collections") {
        if (n == 4 && path[3] == "top" && method == "GET") return Top(req, res, path[2]);
        if (n == 4 && path[3] == "rank" && method == "GET") return Rank(req, res, path[2]);
        if (n == 5 && path[3] == "documents" && method == "GET") return GetDocument(req, res, path[2], path[4]);
        if (n == 5 && path[3] == "documents" && method == "PUT") return PutDocument(req, res, path[2], path[4]);
    }
    Refuse(req, res, 404, "not_found", "no such endpoint");
}

std::string LeaderboardService::ClientAddress(const HttpRequest& req) const {
    if (options_.trustedProxy.empty() || req.remoteAddress != options_.trustedProxy) return req.remoteAddress;
    // The proxy appends the address it saw to the header; earlier entries are the
    // client's own claims and are not believed.
    std::string forwarded = req.Header("X-Forwarded-For");
    // For "a, b" the comma is at 1, the rest is " b", and trimming the spaces leaves "b". A
    // missing header or an entry of spaces only falls back to the proxy's own address, so the
    // limits still have an address to count.
    const auto comma = forwarded.rfind(',');
    if (comma != std::string::npos) forwarded = forwarded.substr(comma + 1);
    const auto first = forwarded.find_first_not_of(' ');
    if (first == std::string::npos) return req.remoteAddress;
    forwarded = forwarded.substr(first, forwarded.find_last_not_of(' ') - first + 1);
    return forwarded.empty() ? req.remoteAddress : forwarded;
}

// For requests the client got wrong. The address and status go to the RefusalLog beside the line,
// and the path is cut to 120 bytes as in the request log.
void LeaderboardService::Refuse(const HttpRequest& req, HttpResponse& res, int status, const std::string& code,
                                const std::string& message) {
    Reply(res, status, {{"error", code}, {"message", message}});
    const std::string address = ClientAddress(req);
    constexpr size_t kLoggedPath = 120;
    const std::string_view path = req.Path();
    refusals_.Refused(address, status,
                      Printable("refused " + req.method + " " + std::string(path.substr(0, kLoggedPath)) +
                                (path.size() > kLoggedPath ? "..." : "") + " from " + address + ": " +
                                std::to_string(status) + " " + code + " (" + message + ")"));
}

// For failures on the service's side, a broken random source included. These go straight to the
// log sink, not through the RefusalLog, so each one gets its own line.
void LeaderboardService::Fail(const HttpRequest& req, HttpResponse& res, const std::string& error) {
    // The storage's own text goes to the log only.
    Reply(res, 503, {{"error", "storage_unavailable"}, {"message", "the leaderboard is not available now"}});
    log_(Printable("failed " + req.method + " " + std::string(req.Path()) + ": " + error));
}

void LeaderboardService::Health(const HttpRequest& req, HttpResponse& res) {
    std::string error;
    // The storage is asked on each call, so a 200 means that it answered just now.
    if (!storage_.Ping(error)) {
        Fail(req, res, error);
        return;
    }
    Reply(res, 200, {{"status", "ok"}});
}

void LeaderboardService::Register(const HttpRequest& req, HttpResponse& res) {
    // Counted before the body is parsed, so malformed registrations use up the allowance too.
    if (!registrationsPerAddress_.Allow(ClientAddress(req))) {
        Refuse(req, res, 429, "too_many_requests", "too many registrations from this address; try again later");
        return;
    }
    // The false turns exceptions off: broken JSON comes back as a discarded value and gets a 400
    // rather than the 500 an exception would end in.
    const json body = json::parse(req.body, nullptr, false);
    // The order of the tests matters: on a const json, [] with a missing key is undefined, so
    // contains has to come first.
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
    // The storage receives only the hash, and the token itself leaves in the 201 reply. On a
    // conflict the new token is dropped unseen, and the registered device keeps the one it has.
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

bool LeaderboardService::CheckCollection(const HttpRequest& req, HttpResponse& res, const std::string& collection) {
    if (IsKnownCollection(collection)) return true;
    // dump puts the name in quotes and escapes quotes and control characters in it, so the message
    // shows where the client's text begins and ends.
    Refuse(req, res, 404, "unknown_collection", "no collection named " + json(collection).dump());
    return false;
}

bool LeaderboardService::CheckDevice(const HttpRequest& req, HttpResponse& res, const std::string& device) {
    if (IsValidDeviceId(device)) return true;
    Refuse(req, res, 400, "bad_device", "a device id is 1 to 64 of A-Z, a-z, 0-9, - and _");
    return false;
}

void LeaderboardService::Top(const HttpRequest& req, HttpResponse& res, const std::string& collection) {
    if (!CheckCollection(req, res, collection)) return;
    int limit = 10;
    std::string text;
    if (req.Param("limit", text)) {
        // from_chars takes no leading space or plus sign and reports overflow. The test on end
        // refuses trailing text: "10x" parses as 10 but stops before the x. An empty value fails
        // through ec.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), limit);
        if (ec != std::errc() || end != text.data() + text.size() || limit < 1 || limit > options_.maxTopLimit) {
            Refuse(req, res, 400, "bad_limit", "limit is a whole number from 1 to " + std::to_string(options_.maxTopLimit));
            return;
        }
    }
    // A hit fills res.body with the finished JSON, so only the status is left to set and the
    // storage is not asked.
    if (topCache_.Find(collection, limit, res.body)) {
        res.status = 200;
        return;
    }
    // The ticket must be taken before the storage is read. Taken afterwards, it could say nothing
    // of a write that landed during the read, and an outdated list could be kept.
    const TopCache::Ticket ticket = topCache_.Asking(collection);
    std::vector<StoredDocument> documents;
    std::string error;
    if (storage_.Top(collection, limit, documents, error) != StorageStatus::Ok) {
        Fail(req, res, error);
        return;
    }
    json list = json::array();
    for (const auto& document : documents) list.push_back(DocumentJson(document));
    Reply(res, 200, {{"documents", std::move(list)}});
    // The last score and the full flag tell whether a later score can enter the list. With limit
    // 10 and 10 documents, a newcomer has to compete with the last one; with 3 documents there is
    // room for any. For an empty list the 0 is only a filler, since limit is at least 1 and the
    // flag is therefore false.
    topCache_.Keep(collection, limit, ticket, res.body, documents.empty() ? 0 : documents.back().score,
                   static_cast<int>(documents.size()) == limit);
}

void LeaderboardService::Rank(const HttpRequest& req, HttpResponse& res, const std::string& collection) {
    if (!CheckCollection(req, res, collection)) return;
    // The score is held to the rule a write's is: a number the mode can award.
    std::string text, reason = "the rank needs score=NUMBER";
    double score = 0;
    bool number = req.Param("score", text) && !text.empty();
    if (number) {
        // The whole text must be a number, so "12abc" is refused while "1e3" is read as 1000.
        // from_chars also accepts "inf" and "nan", which leaves them to IsAllowedScore.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), score);
        number = ec == std::errc() && end == text.data() + text.size();
    }
    // When the text is no number, IsAllowedScore is skipped and reason keeps the text it started
    // with; otherwise the reason comes from that check.
    if (!number || !IsAllowedScore(collection, score, reason)) {
        Refuse(req, res, 400, "bad_score", reason);
        return;
    }
    int64_t higher = 0, total = 0;
    std::string error;
    if (!ranks_.Rank(collection, score, higher, total, error)) {
        Fail(req, res, error);
        return;
    }
    Reply(res, 200, {{"higher", higher}, {"total", total}});
}

void LeaderboardService::GetDocument(const HttpRequest& req, HttpResponse& res, const std::string& collection,
                                     const std::string& device) {
    // The || stops at the first check that fails, so only one refusal is written and logged.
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

// True means the request may go on, not that the token is known: an unknown one gives true with an
// empty owner. After false the reply is already written, and the caller must just return.
bool LeaderboardService::OwnerOf(const HttpRequest& req, HttpResponse& res, const std::string& hash,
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

void LeaderboardService::PutDocument(const HttpRequest& req, HttpResponse& res, const std::string& collection,
                                     const std::string& device) {
    // The checks run from cheap to costly: names, address limit, token present, token limit, body,
    // and only then the storage. A request refused for its body has therefore already used up one
    // write of both limits.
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
    // Per token, that is per device. A token no device holds is counted as well, and refused
    // by the storage below.
    const std::string hash = HashToken(token);
    if (!writesPerToken_.Allow(hash)) {
        Refuse(req, res, 429, "too_many_requests", "too many writes from this device; try again later");
        return;
    }
    // The body is checked before the token, so that the storage checks the token and writes
    // in one call.
    const json body = json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        Refuse(req, res, 400, "bad_request", "expected {\"name\": TEXT, \"score\": NUMBER}");
        return;
    }
    // Unknown keys are refused, not ignored: {"name":"A","score":5,"x":1} gets a 400. Of a key
    // given twice the parser keeps the last value.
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
    // The name stored is the one CleanName returns, not the text the client sent; the reply's
    // document shows the client what is kept.
    const auto name = CleanName(body["name"].get_ref<const std::string&>(), reason);
    if (!name) {
        Refuse(req, res, 400, "bad_name", reason);
        return;
    }
    // Whole numbers are accepted and converted. Above 2^53 a double cannot hold each of them:
    // 9007199254740993 becomes 9007199254740992, and that value is what is checked and stored.
    const double score = body["score"].get<double>();
    if (!IsAllowedScore(collection, score, reason)) {
        Refuse(req, res, 400, "bad_score", reason);
        return;
    }
    bool stored = false;
    StoredDocument now;
    std::string error;
    switch (storage_.KeepBest(collection, device, hash, *name, score, stored, now, error)) {
        case StorageStatus::Ok:
            break;
        case StorageStatus::NotFound:  // no device holds the token (or it was deleted meanwhile)
            Refuse(req, res, 401, "unknown_token", "the token is not one this service gave out");
            return;
        case StorageStatus::Conflict:
            Refuse(req, res, 403, "not_your_document", "a device writes only its own document");
            return;
        default:
            Fail(req, res, error);
            return;
    }
    // A score that did not beat the old one changes no list, so the cached lists stay. A stored
    // one is passed on with its value, which the cache can hold against the last score given to
    // Keep.
    if (stored) topCache_.Stored(collection, score);
    // A write that did not beat the stored score is still a 200, with stored false and the
    // document the storage handed back.
    Reply(res, 200, {{"stored", stored}, {"document", DocumentJson(now)}});
}

void LeaderboardService::DeleteDevice(const HttpRequest& req, HttpResponse& res, const std::string& device) {
    if (!CheckDevice(req, res, device)) return;
    if (!writesPerAddress_.Allow(ClientAddress(req))) {
        Refuse(req, res, 429, "too_many_requests", "too many writes from this address; try again later");
        return;
    }
    // Without a token the request can still be answered: a device the service does not
    // know has nothing to delete, and anything else is refused below.
    const std::string token = BearerToken(req);
    // An empty hash stands for no token, here and in the call to the storage; the Conflict case
    // below tells the two refusals apart by it.
    const std::string hash = token.empty() ? "" : HashToken(token);
    if (!hash.empty()) {
        std::string owner;
        if (!OwnerOf(req, res, hash, owner)) return;
        // A token no device holds passes, because it may belong to a device already deleted:
        // repeating that delete should succeed with 0 deleted. Only a token known to be another
        // device's is refused here.
        if (!owner.empty() && owner != device) {
            Refuse(req, res, 403, "not_your_document", "a device deletes only its own documents");
            return;
        }
        // Unlike in PutDocument, the token's limit comes after the owner check, so an attempt on
        // another device's documents counts against the address only.
        if (!writesPerToken_.Allow(hash)) {
            Refuse(req, res, 429, "too_many_requests", "too many writes from this device; try again later");
            return;
        }
    }
    int deleted = 0;
    std::string error;
    // The owner was looked up in a separate call and may have changed since, so the hash goes
    // along and the storage has the last word.
    switch (storage_.DeleteDevice(device, hash, deleted, error)) {
        case StorageStatus::Ok:
            // The device may have stood in the lists of several collections, so all of them are
            // dropped. With 0 documents deleted, no list can have changed.
            if (deleted > 0) topCache_.DropAll();
            Reply(res, 200, {{"device", device}, {"deleted", deleted}});
            // A delete without a token that found nothing leaves no line here; one with a token is
            // logged even when it deleted 0.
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
