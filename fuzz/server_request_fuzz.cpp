// Raw bytes as a client would send them to the leaderboard service: the request parser,
// fed the input whole and in two parts (which must come to the same), and every request
// it completes answered by the service's routes and access rules over a storage in
// memory that takes any token as the device "fuzz". Every reply must be a JSON object.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "server/HttpRequestParser.h"
#include "server/LeaderboardService.h"

namespace {

// Keeps the service's data in two maps for the length of one input. KeepBest is the one method
// that adds documents, and it refuses any device but "fuzz", so a collection holds at most one
// document. The error strings stay untouched, as no method here has a message to give.
class MemoryStorage : public server::Storage {
public:
    using Status = server::StorageStatus;
    Status Prepare(std::string&) override { return Status::Ok; }
    Status RegisterDevice(const std::string& device, const std::string&, std::string&) override {
        // emplace adds nothing when the device is already there, so registering the same one twice
        // within an input gives Ok, then Conflict.
        return devices_.emplace(device, true).second ? Status::Ok : Status::Conflict;
    }
    Status DeviceForToken(const std::string&, std::string& device, std::string&) override {
        device = "fuzz";
        return Status::Ok;
    }
    Status Top(const std::string& collection, int limit, std::vector<server::StoredDocument>& out, std::string&) override {
        out.clear();
        for (const auto& [key, document] : documents_) {
            // Compared as int, so a limit of zero or below gives an empty list; compared unsigned,
            // -1 would let everything through.
            if (key.first == collection && static_cast<int>(out.size()) < limit) out.push_back(document);
        }
        return Status::Ok;
    }
    Status Get(const std::string& collection, const std::string& device, server::StoredDocument& out, std::string&) override {
        const auto found = documents_.find({collection, device});
        if (found == documents_.end()) return Status::NotFound;
        out = found->second;
        return Status::Ok;
    }
    Status KeepBest(const std::string& collection, const std::string& device, const std::string&, const std::string& name,
                    double score, bool& stored, server::StoredDocument& best, std::string&) override {
        // DeviceForToken answers "fuzz" for any token, so a write for another device is one its
        // token does not own.
        if (device != "fuzz") return Status::Conflict;
        auto& document = documents_[{collection, device}];
        // operator[] has just made an empty document if there was none, and its empty id marks it
        // as new, so a first score is stored even at 0 or below. Later only a higher one replaces
        // it: 10, 10, 12 gives stored true, false, true. best receives whichever document stands
        // afterwards.
        stored = document.id.empty() || score > document.score;
        if (stored) document = {device, name, score};
        best = document;
        return Status::Ok;
    }
    Status Scores(const std::string& collection, std::vector<double>& ascending, std::string&) override {
        ascending.clear();
        for (const auto& [key, document] : documents_) {
            if (key.first == collection) ascending.push_back(document.score);
        }
        std::sort(ascending.begin(), ascending.end());
        return Status::Ok;
    }
    Status DeleteDevice(const std::string& device, const std::string&, int& deleted, std::string&) override {
        // Removes the device's documents from every collection and counts them; a device without
        // any gives 0 and still Ok.
        deleted = static_cast<int>(std::erase_if(documents_, [&](const auto& entry) { return entry.first.second == device; }));
        devices_.erase(device);
        return Status::Ok;
    }
    bool Ping(std::string&) override { return true; }
    Status DatabaseId(const std::string& proposal, std::string& id, std::string&) override {
        id = proposal;
        return Status::Ok;
    }
    void Clear() {
        devices_.clear();
        documents_.clear();
    }

private:
    std::map<std::string, bool> devices_;
    std::map<std::pair<std::string, std::string>, server::StoredDocument> documents_;
};

// What parsing the bytes came to: each request's method, target and body, then the
// status of a refusal (or 0 when the bytes ran out).
std::vector<std::string> Parse(std::string_view bytes, size_t split, std::vector<server::HttpRequest>* requests) {
    std::vector<std::string> outcome;
    server::HttpRequestParser parser({});
    // Views into the input, not copies. split must not exceed bytes.size(), or substr throws. An
    // empty part is still fed once.
    std::string_view parts[2] = {bytes.substr(0, split), bytes.substr(split)};
    int part = 0;
    while (part < 2) {
        size_t used = 0;
        const auto result = parser.Feed(parts[part], used);
        parts[part].remove_prefix(used);
        if (result == server::HttpRequestParser::Result::Failed) {
            // Reading ends at the first refusal, so both ways of cutting the input must refuse at
            // the same request with the same status.
            outcome.push_back("refused " + std::to_string(parser.Error().status));
            return outcome;
        }
        if (result == server::HttpRequestParser::Result::Complete) {
            const auto& request = parser.Request();
            outcome.push_back(request.method + " " + request.target + " " + request.body);
            if (requests) requests->push_back(request);
            parser.Reset();
            // part does not advance: what is left of it may begin another request, as when a
            // client sends several in a row.
            continue;
        }
        if (!parts[part].empty()) std::abort();  // a parser that wants more has taken everything
        ++part;
    }
    outcome.push_back("incomplete");
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once and shared by all inputs, hence the Clear below. Declared before the service that
    // works on it, so it is destroyed after it.
    static MemoryStorage storage;
    static server::ServiceOptions options = [] {
        server::ServiceOptions o;
        o.writesPerMinute = 0;
        o.registrationsPerMinute = 0;
        return o;
    }();
    static server::LeaderboardService service(storage, options, [](const std::string&) {});
    storage.Clear();

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<server::HttpRequest> requests;
    const auto whole = Parse(bytes, bytes.size(), &requests);
    // The first byte sets the cut as a fraction of the size: with 100 bytes, 128 cuts at 50 and
    // 255 at 99. The cut is always below the size, so the second part has at least one byte unless
    // the input is empty.
    const size_t split = size ? data[0] * size / 256 : 0;
    if (Parse(bytes, split, nullptr) != whole) std::abort();  // depends on how the bytes came

    for (auto& request : requests) {
        request.remoteAddress = "192.0.2.1";
        const server::HttpResponse response = service.Handle(request);
        if (response.status < 200 || response.status > 599) std::abort();
        // With exceptions turned off, text that is not JSON gives a discarded value, which fails
        // the is_object check instead of throwing.
        const auto body = nlohmann::json::parse(response.body, nullptr, false);
        if (!body.is_object()) std::abort();
        if (response.status >= 400 && !(body.contains("error") && body.contains("message"))) std::abort();
    }
    return 0;
}
