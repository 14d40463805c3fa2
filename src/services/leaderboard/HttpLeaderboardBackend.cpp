// Sections: files and replies (durable writes, JSON files, parsing the service's answers)
// -> the worker's connection (one request, reads, writes, deleting this device, sending
// with a token, the outbox) -> the backend (the worker's queue and the calls it answers)
// -> the top ten for the command line.
#include "services/leaderboard/HttpLeaderboardBackend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/DataFile.h"
#include "engine/platform/HttpClient.h"

namespace services {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// --- Files and replies ------------------------------------------------------------------

std::string TrimSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// Writes text to path through a temporary file, flushed to disk before it replaces the
// old one, so a crash leaves either the old file or the new one, never half of either.
bool WriteDurably(const fs::path& path, const std::string& text, mode_t mode, std::string& error) {
    // The temporary file sits beside the target, so the rename stays within one file system, where
    // it replaces the old file in a single step.
    const fs::path temporary = path.string() + ".tmp";
    // open applies mode only to a file it creates, and less the umask; the fchmod below sets the
    // exact bits, also when a leftover temporary file is reused.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        error = "cannot write " + temporary.string();
        return false;
    }
    ::fchmod(fd, mode);
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. An error
    // or a zero count ends it with written too small, which the check below turns into a failure.
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    // The contents must be on disk before the rename; otherwise a crash could leave the new name
    // on an incomplete file.
    const bool ok = written == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    // On failure the temporary file is removed and the previous file at path stays as it was.
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        error = "cannot write " + path.string();
        return false;
    }
    // The rename itself is an entry in the directory, which needs a flush of its own to survive a
    // crash. A failure here is not reported, because the new file is already in place. A path
    // without a parent means the working directory.
    const int dir = ::open(path.parent_path().empty() ? "." : path.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

// The file as JSON; nullopt (with a log line when it exists) when it cannot be read.
std::optional<json> ReadJsonFile(const fs::path& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, malformed text gives a discarded value instead of a throw.
    json parsed = json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded()) {
        engine::Log::Error("[Leaderboard] " + path.string() + " is not valid JSON; it is ignored");
        return std::nullopt;
    }
    return parsed;
}

struct Reply {
    bool reached = false;  // an HTTP status came back
    long status = 0;
    json body;             // discarded when the body was not JSON
    std::string error;     // what went wrong, for the log
    // The service's own refusal: a 4xx with its {"error": CODE, "message": TEXT}. Anything
    // else that is not the answer asked for (a captive portal's page, a proxy's 404, an
    // empty 200, a body too large) did not come from the service at all.
    bool Refusal() const {
        return reached && status >= 400 && status < 500 && status != 408 && status != 429 && body.is_object() &&
               body.contains("error") && body["error"].is_string() && body.contains("message") &&
               body["message"].is_string();
    }
    bool Refusal(long code) const { return status == code && Refusal(); }
    std::string Describe() const {
        if (!error.empty()) return error;
        std::string text = "HTTP " + std::to_string(status);
        if (Refusal() || (status >= 500 && body.is_object() && body.contains("message") && body["message"].is_string())) {
            text += ": " + body["message"].get<std::string>();
        } else if (status < 500 && status != 429) {
            text += ", which is not an answer of the leaderboard service";
        }
        return text;
    }
};

// An id for the service alone, shaped like a device id: what this device is known by there
// once the service holds its own id under a token this data folder no longer has.
std::string NewOnlineId() {
    std::random_device random;
    std::string id;
    char word[9];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(word, sizeof word, "%08x", static_cast<unsigned>(random()) & 0xFFFFFFFFu);
        id += word;
    }
    return id;
}

// What identifies one version of a file, to see that it was replaced or changed.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified = 0;  // nanoseconds
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const fs::path& path) {
    struct stat info {};
    FileStamp stamp;
    if (::stat(path.c_str(), &info) != 0) return stamp;
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return stamp;
}

// A document of a reply, {"id", "name", "score"}; false when the shape is wrong.
bool ParseDocument(const json& value, DocumentSnapshot& out) {
    // Presence is tested before each access and type before each get: indexing a const object with
    // an absent key is undefined, and get throws on a wrong type. Extra members are ignored.
    if (!value.is_object() || !value.contains("id") || !value["id"].is_string() || !value.contains("name") ||
        !value["name"].is_string() || !value.contains("score") || !value["score"].is_number() ||
        value["score"].is_boolean()) {
        return false;
    }
    // out is written only after every check has passed, so a false return leaves it untouched.
    out.exists = true;
    out.id = value["id"].get<std::string>();
    // Both keys are set together; ReadTopTenOnline relies on this when it fetches them with at().
    out.fields = {{"name", FieldValue(value["name"].get<std::string>())},
                  {"score", FieldValue(value["score"].get<double>())}};
    return true;
}

// Keeps the order of the reply, which later becomes the ranking. One malformed document fails the
// whole reply; out may then hold the documents before it, so callers must not use it after false.
bool ParseTop(const json& body, QuerySnapshot& out) {
    if (!body.is_object() || !body.contains("documents") || !body["documents"].is_array()) return false;
    out.documents.clear();
    for (const auto& item : body["documents"]) {
        DocumentSnapshot document;
        if (!ParseDocument(item, document)) return false;
        out.documents.push_back(std::move(document));
    }
    return true;
}

}  // namespace

bool HttpLeaderboardBackend::IsServiceUrl(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix = scheme;
        if (url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0) {
            const char next = url[prefix.size()];
            return next != '/' && next != '?' && next != '#' && url.find_first_of(" \t\r\n") == std::string::npos;
        }
    }
    return false;
}

// --- The worker's connection ------------------------------------------------------------

// Everything the worker owns: the HTTP client (kept, so connections are reused), the
// token and the outbox.
class HttpLeaderboardBackend::Connection {
public:
    explicit Connection(const Options& options)
        : options_(options), base_(TrimSlash(options.baseUrl)), http_(options.curlLibrary) {
        if (options_.useOutbox) LoadOutbox();
    }

    // --- One request ----------------------------------------------------------------------

    Reply Request(const std::string& method, const std::string& path, const std::string& body,
                  const std::string& token) {
        Reply reply;
        if (!RequestsAllowed()) {
            reply.error = "the online leaderboard is off (parents' area): nothing is sent";
            return reply;
        }
        if (const std::string why = http_.Unavailable(); !why.empty() || !IsServiceUrl(base_)) {
            reply.error = !why.empty() ? "leaderboard service unreachable: " + why
                                       : "the leaderboard address is not an http:// or https:// URL";
            return reply;
        }
        engine::HttpClient::Request request;
        request.method = method;
        request.url = base_ + path;
        request.headers = {"Content-Type: application/json", "Accept: application/json"};
        if (!token.empty()) request.headers.push_back("Authorization: Bearer " + token);
        request.body = body;
        request.connectTimeout = options_.connectTimeout;
        request.totalTimeout = options_.totalTimeout;
        request.maxReplyBytes = options_.maxReplyBytes;
        const engine::HttpClient::Reply sent = http_.Send(request);
        if (sent.tooLarge) {
            reply.reached = true;
            reply.status = 0;
            reply.error = "the leaderboard service's reply is larger than " + std::to_string(options_.maxReplyBytes) +
                          " bytes";
            return reply;
        }
        if (!sent.reached) {
            reply.error = "leaderboard service unreachable: " + sent.error;
            return reply;
        }
        reply.reached = true;
        reply.status = sent.status;
        reply.body = json::parse(sent.body, nullptr, false);
        return reply;
    }

    static std::string Escape(const std::string& segment) { return engine::HttpClient::Escape(segment); }

    std::string DocumentPath(const std::string& collection, const std::string& id) {
        return "/v1/collections/" + Escape(collection) + "/documents/" + Escape(id);
    }

    // --- Reads ----------------------------------------------------------------------------

    bool Top(const QueryRequest& query, QuerySnapshot& out, std::string& error) {
        // Refused here without a request, whether or not the service can be reached.
        if (query.orderByDescending != "score" || query.limit < 1 || query.limit > 100) {
            error = "the leaderboard service answers only the top 1 to 100 by \"score\"";
            return false;
        }
        // There is no offline fallback for a ranking: the outbox knows only scores written here,
        // so any failure is reported as an error.
        const Reply reply =
            Request("GET", "/v1/collections/" + Escape(query.collection) + "/top?limit=" + std::to_string(query.limit),
                    "", "");
        if (!reply.reached || reply.status != 200) {
            error = "leaderboard top ten failed: " + reply.Describe();
            return false;
        }
        if (!ParseTop(reply.body, out)) {
            error = "the leaderboard service's reply to a top-ten query is not what was expected";
            return false;
        }
        return true;
    }

    bool Rank(const std::string& collection, double score, RankCount& out, std::string& error) {
        char number[40];
        std::snprintf(number, sizeof number, "%.17g", score);
        const Reply reply =
            Request("GET", "/v1/collections/" + Escape(collection) + "/rank?score=" + Escape(number), "", "");
        if (!reply.reached || reply.status != 200) {
            error = "leaderboard rank failed: " + reply.Describe();
            return false;
        }
        const json& body = reply.body;
        if (!body.is_object() || !body.contains("higher") || !body["higher"].is_number_integer() ||
            !body.contains("total") || !body["total"].is_number_integer() || body["higher"].get<int64_t>() < 0 ||
            body["total"].get<int64_t>() < body["higher"].get<int64_t>()) {
            error = "the leaderboard service's reply to a rank query is not what was expected";
            return false;
        }
        out = {body["higher"].get<int64_t>(), body["total"].get<int64_t>()};
        return true;
    }

    bool Get(const std::string& collection, const std::string& id, DocumentSnapshot& out, std::string& error) {
        const std::string online = OnlineIdFor(id);
        const Reply reply = Request("GET", DocumentPath(collection, online), "", "");
        out = DocumentSnapshot{};
        out.id = id;
        if (reply.Refusal(404) && reply.body["error"] == "document_not_found") return true;
        if (reply.reached && reply.status == 200 && ParseDocument(reply.body, out) && out.id == online) {
            out.id = id;
            return true;
        }
        out = DocumentSnapshot{};
        out.id = id;
        if (reply.Refusal()) {
            error = "leaderboard document read failed: " + reply.Describe();
            return false;
        }
        // Offline, or something that is not the service answered: answer with what this
        // device still has to send, so that a better score is queued behind it rather than
        // lost.
        for (const auto& entry : outbox_) {
            if (entry.collection == collection && entry.id == id) {
                out.exists = true;
                out.fields = {{"name", FieldValue(entry.name)}, {"score", FieldValue(entry.score)}};
            }
        }
        const std::string why = reply.reached && reply.status == 200
                                    ? "the leaderboard service's reply to a document read is not what was expected"
                                    : reply.Describe();
        engine::Log::Warning("[Leaderboard] " + why + "; answering the read of " + id + " from the offline queue");
        return true;
    }

    // --- Writes ---------------------------------------------------------------------------

    // Sends what the outbox holds, oldest first, then this write; a write the service
    // cannot take now joins the outbox. Returns false (with error) unless it was stored.
    bool Set(const std::string& collection, const std::string& id, const std::string& name, double score,
             std::string& error) {
        if (!RequestsAllowed()) {
            // Declined, not postponed: it is not kept to be sent once the board is on again.
            error = "the online leaderboard is off (parents' area): the score stays on this computer";
            return false;
        }
        FlushOutbox();
        if (!outbox_.empty() && options_.useOutbox) {
            Keep({collection, id, name, score});
            error = "the leaderboard service cannot be reached; the score is kept and sent later";
            return false;
        }
        switch (Send({collection, id, name, score}, error)) {
            case Sent::Done:
                return true;
            case Sent::Later:
                if (!options_.useOutbox) return false;
                Keep({collection, id, name, score});
                error += "; the score is kept and sent later";
                return false;
            case Sent::Refused:
                return false;
        }
        return false;
    }

    // Sends the outbox, oldest first, until the service stops answering.
    void FlushOutbox() {
        if (!options_.useOutbox || !RequestsAllowed()) return;
        bool changed = false;
        while (!outbox_.empty()) {
            std::string error;
            const Sent sent = Send(outbox_.front(), error);
            if (sent == Sent::Later) break;
            if (sent == Sent::Refused) engine::Log::Error("[Leaderboard] a queued score was refused: " + error);
            if (sent == Sent::Done) engine::Log::Info("[Leaderboard] a queued score reached the leaderboard service");
            outbox_.pop_front();
            changed = true;
        }
        if (changed) SaveOutbox();
    }

    // --- Deleting this device -------------------------------------------------------------

    bool DeleteDevice(const std::string& id, int& deleted, std::string& error) {
        // Without a token of this device the request goes without one: the service answers
        // it for a device it does not know, and refuses it for one it does.
        const std::string token = TokenFor(id);
        const Reply reply = Request("DELETE", "/v1/devices/" + Escape(OnlineIdFor(id)), "", token);
        if (!reply.reached || reply.status != 200) {
            error = "leaderboard delete failed: " + reply.Describe();
            if (reply.reached && reply.status == 401 && token.empty()) {
                error += " (the service knows this device under a token this data folder does not have)";
            }
            return false;
        }
        if (!reply.body.is_object() || !reply.body.contains("deleted") || !reply.body["deleted"].is_number_integer()) {
            error = "the leaderboard service's reply to a delete is not what was expected";
            return false;
        }
        deleted = reply.body["deleted"].get<int>();
        Forget(id);
        engine::Log::Info("[Leaderboard] the leaderboard service deleted this device's " + std::to_string(deleted) +
                          " documents and its registration");
        return true;
    }

    // Works on local state alone. ForgetToken drops whatever is stored for this service, so the
    // TokenFor check is what spares a token that belongs to another device.
    void Forget(const std::string& id) {
        const size_t before = outbox_.size();
        std::erase_if(outbox_, [&](const Entry& entry) { return entry.id == id; });
        if (outbox_.size() != before) SaveOutbox();
        if (!TokenFor(id).empty()) ForgetToken();
    }

private:
    // --- Sending with a token -------------------------------------------------------------

    struct Entry {
        std::string collection, id, name;
        double score = 0;
    };
    // Done: the service took it. Later: a Transient failure, worth repeating. Refused: a definite
    // answer that repeating would not change. EnsureToken reports registration in the same terms.
    enum class Sent { Done, Later, Refused };

    Sent Send(const Entry& entry, std::string& error) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            Identity identity;
            const Sent registered = EnsureIdentity(entry.id, identity, error);
            if (registered != Sent::Done) return registered;
            const json body = {{"name", entry.name}, {"score", entry.score}};
            const Reply reply =
                Request("PUT", DocumentPath(entry.collection, identity.online), body.dump(), identity.token);
            if (reply.reached && reply.status == 200 && reply.body.is_object() && reply.body.contains("stored") &&
                reply.body["stored"].is_boolean()) {
                return Sent::Done;
            }
            if ((reply.Refusal(401) || reply.Refusal(403)) && attempt == 0) {
                // The service no longer knows the token (its database was replaced, say), or
                // it is another device's: register again, once.
                engine::Log::Warning("[Leaderboard] the service refused this device's token; registering again");
                ForgetToken();
                continue;
            }
            error = "leaderboard write failed: " + reply.Describe();
            // Only the service's own refusal of this score drops it; a refusal of the token,
            // or anything that is not the service, leaves it queued.
            const bool refused = reply.Refusal(400) || reply.Refusal(404) || reply.Refusal(413);
            return refused ? Sent::Refused : Sent::Later;
        }
        return Sent::Later;
    }

    // What the service knows this device by: its own id, or one of the service's alone.
    struct Identity {
        std::string online, token;
    };

    fs::path TokenPath() const { return fs::path(options_.dataFolder) / kTokenFile; }

    // The identity of this device on this service in the token file, if it has one there.
    std::optional<Identity> IdentityFor(const std::string& deviceId) {
        LoadTokens();
        const auto found = tokens_.find(base_);
        if (found == tokens_.end() || !found->is_object() || found->value("device", "") != deviceId ||
            !found->contains("token") || !(*found)["token"].is_string()) {
            return std::nullopt;
        }
        Identity identity{deviceId, (*found)["token"].get<std::string>()};
        if (found->contains("online") && (*found)["online"].is_string()) identity.online = (*found)["online"];
        return identity;
    }
    std::string TokenFor(const std::string& deviceId) {
        const auto identity = IdentityFor(deviceId);
        return identity ? identity->token : "";
    }
    std::string OnlineIdFor(const std::string& deviceId) {
        const auto identity = IdentityFor(deviceId);
        return identity ? identity->online : deviceId;
    }

    Sent EnsureIdentity(const std::string& deviceId, Identity& identity, std::string& error) {
        if (auto found = IdentityFor(deviceId)) {
            identity = *found;
            return Sent::Done;
        }
        std::string online = deviceId;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const Reply reply = Request("POST", "/v1/devices", json{{"device", online}}.dump(), "");
            if (reply.reached && reply.status == 201 && reply.body.is_object() && reply.body.contains("token") &&
                reply.body["token"].is_string() && !reply.body["token"].get_ref<const std::string&>().empty()) {
                identity = {online, reply.body["token"].get<std::string>()};
                json entry = {{"device", deviceId}, {"token", identity.token}};
                if (online != deviceId) entry["online"] = online;
                tokens_[base_] = std::move(entry);
                std::string writeError;
                if (!WriteDurably(TokenPath(), tokens_.dump(2) + "\n", 0600, writeError)) {
                    engine::Log::Error("[Leaderboard] " + writeError + "; the token will be lost at exit");
                }
                tokenStamp_ = StampOf(TokenPath());
                engine::Log::Info("[Leaderboard] this device is registered with the leaderboard service");
                return Sent::Done;
            }
            if (reply.Refusal(409)) {
                // The service holds this id under a token this data folder does not have (lost,
                // damaged, or another copy of the folder's): the device goes on there under a
                // new id of the service's alone, and keeps its own everywhere else.
                online = NewOnlineId();
                engine::Log::Warning("[Leaderboard] the service already knows this device under a token this data "
                                     "folder does not have; it is known there as " + online +
                                     " from now on (its own id stays " + deviceId + ")");
                continue;
            }
            error = "leaderboard registration failed: " + reply.Describe();
            return Sent::Later;
        }
        error = "leaderboard registration failed: the service refused every new id";
        return Sent::Later;
    }

    // Reads the token file again whenever it changed on disk, so that a token put back by
    // hand is used at the next request. A file that cannot be read or is not a token file
    // is moved aside, never written over.
    void LoadTokens() {
        const fs::path path = TokenPath();
        const FileStamp stamp = StampOf(path);
        if (tokensLoaded_ && stamp == tokenStamp_) return;
        tokensLoaded_ = true;
        tokenStamp_ = stamp;
        tokens_ = json::object();
        if (!stamp.exists) return;
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        if (in) text << in.rdbuf();
        json parsed = in ? json::parse(text.str(), nullptr, false) : json();
        if (in && parsed.is_object()) {
            tokens_ = std::move(parsed);
            return;
        }
        const std::string aside = engine::CorruptFileName(path.string());
        std::error_code ec;
        fs::rename(path, aside, ec);
        engine::Log::Error("[Leaderboard] " + path.string() + (in ? " is damaged" : " cannot be read") +
                           (ec ? "; it is left as it is" : "; moved it aside to " + aside) +
                           ", and this device registers again");
        tokenStamp_ = StampOf(path);
    }

    void ForgetToken() {
        LoadTokens();
        tokens_.erase(base_);
        const fs::path path = TokenPath();
        if (tokens_.empty()) {
            std::error_code ignored;
            fs::remove(path, ignored);
        } else {
            std::string error;
            WriteDurably(path, tokens_.dump(2) + "\n", 0600, error);
        }
        tokenStamp_ = StampOf(path);
    }

    // --- The outbox -----------------------------------------------------------------------

    // One entry per document: a later score replaces a waiting one only when it is higher.
    void Keep(Entry entry) {
        for (auto& waiting : outbox_) {
            if (waiting.collection == entry.collection && waiting.id == entry.id) {
                // With 120 waiting, a 95 changes nothing, while a 130 replaces the entry, name
                // included. It does so in place, so the document keeps its turn in the queue.
                if (entry.score > waiting.score) waiting = std::move(entry);
                SaveOutbox();
                return;
            }
        }
        outbox_.push_back(std::move(entry));
        SaveOutbox();
    }

    void LoadOutbox() {
        // A missing file is the normal case and means an empty queue, as SaveOutbox removes the
        // file when nothing waits.
        const auto parsed = ReadJsonFile(fs::path(options_.dataFolder) / kOutboxFile);
        if (!parsed) return;
        if (!parsed->is_array()) {
            engine::Log::Error("[Leaderboard] the offline queue is not a list; it is ignored");
            return;
        }
        for (const auto& item : *parsed) {
            // One damaged entry does not cost the others. It also vanishes from the file at the
            // next SaveOutbox, which writes only what was loaded or added.
            if (!item.is_object() || !item.contains("collection") || !item["collection"].is_string() ||
                !item.contains("id") || !item["id"].is_string() || !item.contains("name") ||
                !item["name"].is_string() || !item.contains("score") || !item["score"].is_number()) {
                engine::Log::Error("[Leaderboard] an entry of the offline queue is damaged; it is skipped");
                continue;
            }
            outbox_.push_back({item["collection"].get<std::string>(), item["id"].get<std::string>(),
                               item["name"].get<std::string>(), item["score"].get<double>()});
        }
    }

    // Writes the whole queue each time. If that fails, the entries remain in memory and are still
    // sent during this run.
    void SaveOutbox() {
        const fs::path path = fs::path(options_.dataFolder) / kOutboxFile;
        if (outbox_.empty()) {
            std::error_code ignored;
            fs::remove(path, ignored);
            return;
        }
        json list = json::array();
        for (const auto& entry : outbox_) {
            list.push_back({{"collection", entry.collection}, {"id", entry.id}, {"name", entry.name},
                            {"score", entry.score}});
        }
        std::string error;
        if (!WriteDurably(path, list.dump(2) + "\n", 0600, error)) engine::Log::Error("[Leaderboard] " + error);
    }

    const Options& options_;
    const std::string base_;
    engine::HttpClient http_;
    json tokens_ = json::object();
    bool tokensLoaded_ = false;
    FileStamp tokenStamp_;
    std::deque<Entry> outbox_;
};

// --- The backend ------------------------------------------------------------------------

HttpLeaderboardBackend::HttpLeaderboardBackend(Options options)
    : options_(std::move(options)) {
    worker_.Submit([this] {
        connection_ = std::make_unique<Connection>(options_);
        // A score kept while offline goes out as soon as the game starts again.
        connection_->FlushOutbox();
    });
}

// Every request asked for is done first: a queued write is sent (or kept in the outbox).
HttpLeaderboardBackend::~HttpLeaderboardBackend() { worker_.Finish(); }

void HttpLeaderboardBackend::Enqueue(Job job) {
    worker_.Submit([this, job = std::move(job)] {
        try {
            job(*connection_);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[Leaderboard] request failed: ") + e.what());
        }
    });
}

Task<QuerySnapshot> HttpLeaderboardBackend::RunQuery(const QueryRequest& query) {
    TaskCompletionSource<QuerySnapshot> source;
    // Everything is captured by value, since the caller's references may be gone when the job
    // runs. The captured source and the returned task share one result.
    Enqueue([source, query](Connection& connection) mutable {
        QuerySnapshot out;
        std::string error;
        if (connection.Top(query, out, error)) {
            source.SetResult(std::move(out));
        } else {
            source.SetError(std::move(error));
        }
    });
    return source.GetTask();
}

Task<DocumentSnapshot> HttpLeaderboardBackend::GetDocument(const std::string& collection, const std::string& id) {
    TaskCompletionSource<DocumentSnapshot> source;
    // An absent document is a result, not an error, and so is the offline answer; the error path
    // is left for refusals and malformed replies.
    Enqueue([source, collection, id](Connection& connection) mutable {
        DocumentSnapshot out;
        std::string error;
        if (connection.Get(collection, id, out, error)) {
            source.SetResult(std::move(out));
        } else {
            source.SetError(std::move(error));
        }
    });
    return source.GetTask();
}

Task<void> HttpLeaderboardBackend::SetDocument(const std::string& collection, const std::string& id,
                                               const FieldMap& fields) {
    TaskCompletionSource<void> source;
    const auto name = fields.find("name");
    const auto score = fields.find("score");
    // Exactly two fields with both names found rules out any extra field. The check runs on the
    // calling thread, so a malformed document fails at once and is never queued.
    if (fields.size() != 2 || name == fields.end() || !name->second.IsString() || score == fields.end() ||
        !score->second.IsNumber()) {
        source.SetError("a leaderboard document is exactly {\"name\": text, \"score\": number}");
        return source.GetTask();
    }
    // The text and the number are copied out now, because the iterators point into the caller's
    // map.
    Enqueue([source, collection, id, name = name->second.String(), score = score->second.Number()](
                Connection& connection) mutable {
        std::string error;
        if (connection.Set(collection, id, name, score, error)) {
            source.SetResult();
        } else {
            source.SetError(std::move(error));
        }
    });
    return source.GetTask();
}

Task<int> HttpLeaderboardBackend::DeleteDeviceDocuments(const std::string& deviceId) {
    TaskCompletionSource<int> source;
    Enqueue([source, deviceId](Connection& connection) mutable {
        int deleted = 0;
        std::string error;
        if (connection.DeleteDevice(deviceId, deleted, error)) {
            source.SetResult(deleted);
        } else {
            // Logged before the move, which leaves error without a dependable value.
            engine::Log::Error("[Leaderboard] " + error);
            source.SetError(std::move(error));
        }
    });
    return source.GetTask();
}

// Goes through the queue because only the worker may touch the Connection. It therefore also drops
// scores that writes requested earlier have left in the outbox.
Task<void> HttpLeaderboardBackend::ForgetDevice(const std::string& deviceId) {
    TaskCompletionSource<void> source;
    Enqueue([source, deviceId](Connection& connection) mutable {
        connection.Forget(deviceId);
        engine::Log::Info("[Leaderboard] forgot this device's token and queued scores without reaching the service");
        source.SetResult();
    });
    return source.GetTask();
}

Task<RankCount> HttpLeaderboardBackend::CountHigher(const std::string& collection, double score) {
    TaskCompletionSource<RankCount> source;
    Enqueue([source, collection, score](Connection& connection) mutable {
        RankCount out;
        std::string error;
        if (connection.Rank(collection, score, out, error)) {
            source.SetResult(out);
        } else {
            source.SetError(std::move(error));
        }
    });
    return source.GetTask();
}

// Jobs run in order, so when this empty one runs, all earlier ones are finished. It does not send
// the outbox: a score may still be waiting there.
Task<void> HttpLeaderboardBackend::Flush() {
    TaskCompletionSource<void> source;
    Enqueue([source](Connection&) mutable { source.SetResult(); });
    return source.GetTask();
}

// --- The top ten for the command line ---------------------------------------------------

std::vector<RankedEntry> ReadTopTenOnline(const std::string& baseUrl, const std::string& collection,
                                          std::string* error) {
    HttpLeaderboardBackend::Options options;
    options.baseUrl = baseUrl;
    // This also keeps the outbox file from being loaded. Top sends no token either, so the data
    // folder can stay unset.
    options.useOutbox = false;  // a listing sends nothing
    HttpLeaderboardBackend backend(options);
    auto task = backend.RunQuery(QueryRequest{collection, "score", 10});
    std::mutex mutex;
    std::condition_variable finished;
    // The flag covers a task that finishes before the wait begins, as well as wake-ups without a
    // notification.
    bool done = false;
    task.OnFinished([&](const Task<QuerySnapshot>&) {
        std::lock_guard lock(mutex);
        done = true;
        // Notified while the lock is held, so the waiting thread cannot return and destroy
        // finished before this call is over.
        finished.notify_one();
    });
    {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return done; });
    }
    std::vector<RankedEntry> entries;
    // An empty ranking also gives an empty list but leaves *error alone, so that string is what
    // tells the two cases apart.
    if (task.IsFaulted()) {
        engine::Log::Error(task.Error());
        if (error) *error = task.Error();
        return entries;
    }
    int rank = 0;
    // The rank is the position in the reply, counted from 1, so two equal scores at the top get
    // ranks 1 and 2.
    for (const auto& document : task.Result().documents) {
        entries.push_back(RankedEntry{++rank, document.fields.at("name").ToString(),
                                      document.fields.at("score").ToString(), document.id});
    }
    return entries;
}

}  // namespace services
