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
#include <sstream>

#include "engine/core/Log.h"
#include "services/leaderboard/CurlLibrary.h"

namespace services {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

std::string TrimSlash(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// Writes text to path through a temporary file, flushed to disk before it replaces the
// old one, so a crash leaves either the old file or the new one, never half of either.
bool WriteDurably(const fs::path& path, const std::string& text, mode_t mode, std::string& error) {
    const fs::path temporary = path.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) {
        error = "cannot write " + temporary.string();
        return false;
    }
    ::fchmod(fd, mode);
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    const bool ok = written == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        error = "cannot write " + path.string();
        return false;
    }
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
    // The service is down, overloaded or cannot be reached: worth trying again later.
    bool Transient() const { return !reached || status == 429 || status >= 500; }
    std::string Describe() const {
        if (!error.empty()) return error;
        std::string text = "HTTP " + std::to_string(status);
        if (body.is_object() && body.contains("message") && body["message"].is_string()) {
            text += ": " + body["message"].get<std::string>();
        }
        return text;
    }
};

// A document of a reply, {"id", "name", "score"}; false when the shape is wrong.
bool ParseDocument(const json& value, DocumentSnapshot& out) {
    if (!value.is_object() || !value.contains("id") || !value["id"].is_string() || !value.contains("name") ||
        !value["name"].is_string() || !value.contains("score") || !value["score"].is_number() ||
        value["score"].is_boolean()) {
        return false;
    }
    out.exists = true;
    out.id = value["id"].get<std::string>();
    out.fields = {{"name", FieldValue(value["name"].get<std::string>())},
                  {"score", FieldValue(value["score"].get<double>())}};
    return true;
}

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

// Everything the worker owns: the curl handle (kept, so connections are reused), the
// token and the outbox.
class HttpLeaderboardBackend::Connection {
public:
    explicit Connection(const Options& options)
        : options_(options), base_(TrimSlash(options.baseUrl)), lib_(CurlLibrary::Get(options.curlLibrary)) {
        if (lib_) curl_ = lib_->easyInit();
        if (options_.useOutbox) LoadOutbox();
    }
    ~Connection() {
        if (curl_) lib_->easyCleanup(curl_);
    }

    Reply Request(const std::string& method, const std::string& path, const std::string& body,
                  const std::string& token) {
        Reply reply;
        if (!curl_ || !IsServiceUrl(base_)) {
            reply.error = !lib_    ? "leaderboard service unreachable: libcurl could not be loaded"
                          : !curl_ ? "curl failed to start"
                                   : "the leaderboard address is not an http:// or https:// URL";
            return reply;
        }
        std::string received;
        bool tooLarge = false;
        struct Sink {
            std::string* text;
            bool* tooLarge;
            size_t limit;
        } sink{&received, &tooLarge, options_.maxReplyBytes};
        lib_->easyReset(curl_);
        const std::string url = base_ + path;
        lib_->easySetopt(curl_, CURLOPT_URL, url.c_str());
        lib_->easySetopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
        lib_->easySetopt(curl_, CURLOPT_NOSIGNAL, 1L);
        lib_->easySetopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
        lib_->easySetopt(curl_, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
        lib_->easySetopt(curl_, CURLOPT_CUSTOMREQUEST, method.c_str());
        lib_->easySetopt(curl_, CURLOPT_WRITEDATA, &sink);
        lib_->easySetopt(curl_, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
            auto* s = static_cast<Sink*>(user);
            if (s->text->size() + size * count > s->limit) {
                *s->tooLarge = true;
                return 0;  // aborts the transfer
            }
            s->text->append(data, size * count);
            return size * count;
        });
        curl_slist* headers = lib_->slistAppend(nullptr, "Content-Type: application/json");
        headers = lib_->slistAppend(headers, "Accept: application/json");
        std::string authorization;
        if (!token.empty()) {
            authorization = "Authorization: Bearer " + token;
            headers = lib_->slistAppend(headers, authorization.c_str());
        }
        lib_->easySetopt(curl_, CURLOPT_HTTPHEADER, headers);
        if (method != "GET") {
            lib_->easySetopt(curl_, CURLOPT_POSTFIELDS, body.c_str());
            lib_->easySetopt(curl_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        }
        const CURLcode code = lib_->easyPerform(curl_);
        lib_->slistFreeAll(headers);
        if (tooLarge) {
            reply.reached = true;
            reply.status = 0;
            reply.error = "the leaderboard service's reply is larger than " + std::to_string(options_.maxReplyBytes) +
                          " bytes";
            return reply;
        }
        if (code != CURLE_OK) {
            reply.error = std::string("leaderboard service unreachable: ") + lib_->easyStrerror(code);
            return reply;
        }
        reply.reached = true;
        lib_->easyGetinfo(curl_, CURLINFO_RESPONSE_CODE, &reply.status);
        reply.body = json::parse(received, nullptr, false);
        return reply;
    }

    std::string Escape(const std::string& segment) {
        char* escaped = curl_ ? lib_->easyEscape(curl_, segment.c_str(), static_cast<int>(segment.size())) : nullptr;
        std::string out = escaped ? escaped : "";
        if (escaped) lib_->curlFree(escaped);
        return out;
    }

    std::string DocumentPath(const std::string& collection, const std::string& id) {
        return "/v1/collections/" + Escape(collection) + "/documents/" + Escape(id);
    }

    // --- Reads ----------------------------------------------------------------------------

    bool Top(const QueryRequest& query, QuerySnapshot& out, std::string& error) {
        if (query.orderByDescending != "score" || query.limit < 1 || query.limit > 100) {
            error = "the leaderboard service answers only the top 1 to 100 by \"score\"";
            return false;
        }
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

    bool Get(const std::string& collection, const std::string& id, DocumentSnapshot& out, std::string& error) {
        const Reply reply = Request("GET", DocumentPath(collection, id), "", "");
        out = DocumentSnapshot{};
        out.id = id;
        if (reply.reached && reply.status == 404 && reply.body.is_object() &&
            reply.body.value("error", "") == "document_not_found") {
            return true;
        }
        if (reply.reached && reply.status == 200) {
            if (!ParseDocument(reply.body, out) || out.id != id) {
                out = DocumentSnapshot{};
                error = "the leaderboard service's reply to a document read is not what was expected";
                return false;
            }
            return true;
        }
        if (reply.Transient()) {
            // Offline: answer with what this device still has to send, so that a better
            // score is queued behind it rather than lost.
            for (const auto& entry : outbox_) {
                if (entry.collection == collection && entry.id == id) {
                    out.exists = true;
                    out.fields = {{"name", FieldValue(entry.name)}, {"score", FieldValue(entry.score)}};
                }
            }
            engine::Log::Warning("[Leaderboard] " + reply.Describe() + "; answering the read of " + id +
                                 " from the offline queue");
            return true;
        }
        error = "leaderboard document read failed: " + reply.Describe();
        return false;
    }

    // --- Writes ---------------------------------------------------------------------------

    // Sends what the outbox holds, oldest first, then this write; a write the service
    // cannot take now joins the outbox. Returns false (with error) unless it was stored.
    bool Set(const std::string& collection, const std::string& id, const std::string& name, double score,
             std::string& error) {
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
        if (!options_.useOutbox) return;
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
        const Reply reply = Request("DELETE", "/v1/devices/" + Escape(id), "", token);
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

    void Forget(const std::string& id) {
        const size_t before = outbox_.size();
        std::erase_if(outbox_, [&](const Entry& entry) { return entry.id == id; });
        if (outbox_.size() != before) SaveOutbox();
        if (!TokenFor(id).empty()) ForgetToken();
    }

private:
    struct Entry {
        std::string collection, id, name;
        double score = 0;
    };
    enum class Sent { Done, Later, Refused };

    Sent Send(const Entry& entry, std::string& error) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::string token;
            const Sent registered = EnsureToken(entry.id, token, error);
            if (registered != Sent::Done) return registered;
            const json body = {{"name", entry.name}, {"score", entry.score}};
            const Reply reply = Request("PUT", DocumentPath(entry.collection, entry.id), body.dump(), token);
            if (reply.reached && reply.status == 200) {
                if (!reply.body.is_object() || !reply.body.contains("stored") || !reply.body["stored"].is_boolean()) {
                    // The write was taken; only the reply is odd.
                    engine::Log::Warning("[Leaderboard] the service's reply to a write is not what was expected");
                }
                return Sent::Done;
            }
            if (reply.reached && reply.status == 401 && attempt == 0) {
                // The service no longer knows the token (its database was replaced, say):
                // register again, once.
                engine::Log::Warning("[Leaderboard] the service refused this device's token; registering again");
                ForgetToken();
                continue;
            }
            error = "leaderboard write failed: " + reply.Describe();
            return reply.Transient() ? Sent::Later : Sent::Refused;
        }
        return Sent::Refused;
    }

    // This device's token for this service, or "" when it has none.
    std::string TokenFor(const std::string& deviceId) {
        LoadTokens();
        const auto found = tokens_.find(base_);
        if (found != tokens_.end() && found->is_object() && found->value("device", "") == deviceId &&
            found->contains("token") && (*found)["token"].is_string()) {
            return (*found)["token"].get<std::string>();
        }
        return "";
    }

    Sent EnsureToken(const std::string& deviceId, std::string& token, std::string& error) {
        token = TokenFor(deviceId);
        if (!token.empty()) return Sent::Done;
        const Reply reply = Request("POST", "/v1/devices", json{{"device", deviceId}}.dump(), "");
        if (reply.reached && reply.status == 201 && reply.body.is_object() && reply.body.contains("token") &&
            reply.body["token"].is_string()) {
            token = reply.body["token"].get<std::string>();
            tokens_[base_] = {{"device", deviceId}, {"token", token}};
            std::string writeError;
            if (!WriteDurably(fs::path(options_.dataFolder) / kTokenFile, tokens_.dump(2) + "\n", 0600, writeError)) {
                engine::Log::Error("[Leaderboard] " + writeError + "; the token will be lost at exit");
            }
            engine::Log::Info("[Leaderboard] this device is registered with the leaderboard service");
            return Sent::Done;
        }
        error = "leaderboard registration failed: " + reply.Describe();
        if (reply.reached && reply.status == 409) {
            error += " (the service already knows this device under a token this data folder does not have)";
        }
        return reply.Transient() ? Sent::Later : Sent::Refused;
    }

    void LoadTokens() {
        if (tokensLoaded_) return;
        tokensLoaded_ = true;
        auto parsed = ReadJsonFile(fs::path(options_.dataFolder) / kTokenFile);
        tokens_ = parsed && parsed->is_object() ? *parsed : json::object();
    }

    void ForgetToken() {
        tokens_.erase(base_);
        const fs::path path = fs::path(options_.dataFolder) / kTokenFile;
        if (tokens_.empty()) {
            std::error_code ignored;
            fs::remove(path, ignored);
            return;
        }
        std::string error;
        WriteDurably(path, tokens_.dump(2) + "\n", 0600, error);
    }

    // One entry per document: a later score replaces a waiting one only when it is higher.
    void Keep(Entry entry) {
        for (auto& waiting : outbox_) {
            if (waiting.collection == entry.collection && waiting.id == entry.id) {
                if (entry.score > waiting.score) waiting = std::move(entry);
                SaveOutbox();
                return;
            }
        }
        outbox_.push_back(std::move(entry));
        SaveOutbox();
    }

    void LoadOutbox() {
        const auto parsed = ReadJsonFile(fs::path(options_.dataFolder) / kOutboxFile);
        if (!parsed) return;
        if (!parsed->is_array()) {
            engine::Log::Error("[Leaderboard] the offline queue is not a list; it is ignored");
            return;
        }
        for (const auto& item : *parsed) {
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
    const CurlLibrary* lib_;  // nullptr: no libcurl on this machine
    CURL* curl_ = nullptr;
    json tokens_ = json::object();
    bool tokensLoaded_ = false;
    std::deque<Entry> outbox_;
};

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
    if (fields.size() != 2 || name == fields.end() || !name->second.IsString() || score == fields.end() ||
        !score->second.IsNumber()) {
        source.SetError("a leaderboard document is exactly {\"name\": text, \"score\": number}");
        return source.GetTask();
    }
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
            engine::Log::Error("[Leaderboard] " + error);
            source.SetError(std::move(error));
        }
    });
    return source.GetTask();
}

Task<void> HttpLeaderboardBackend::ForgetDevice(const std::string& deviceId) {
    TaskCompletionSource<void> source;
    Enqueue([source, deviceId](Connection& connection) mutable {
        connection.Forget(deviceId);
        engine::Log::Info("[Leaderboard] forgot this device's token and queued scores without reaching the service");
        source.SetResult();
    });
    return source.GetTask();
}

Task<void> HttpLeaderboardBackend::Flush() {
    TaskCompletionSource<void> source;
    Enqueue([source](Connection&) mutable { source.SetResult(); });
    return source.GetTask();
}

std::vector<RankedEntry> ReadTopTenOnline(const std::string& baseUrl, const std::string& collection,
                                          std::string* error) {
    HttpLeaderboardBackend::Options options;
    options.baseUrl = baseUrl;
    options.useOutbox = false;  // a listing sends nothing
    HttpLeaderboardBackend backend(options);
    auto task = backend.RunQuery(QueryRequest{collection, "score", 10});
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    task.OnFinished([&](const Task<QuerySnapshot>&) {
        std::lock_guard lock(mutex);
        done = true;
        finished.notify_one();
    });
    {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&] { return done; });
    }
    std::vector<RankedEntry> entries;
    if (task.IsFaulted()) {
        engine::Log::Error(task.Error());
        if (error) *error = task.Error();
        return entries;
    }
    int rank = 0;
    for (const auto& document : task.Result().documents) {
        entries.push_back(RankedEntry{++rank, document.fields.at("name").ToString(),
                                      document.fields.at("score").ToString(), document.id});
    }
    return entries;
}

}  // namespace services
