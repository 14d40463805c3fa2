// The desktop's HTTP client: libcurl, opened at run time (CurlLibrary). One easy handle per
// client, kept, so that its connections are reused.
#include "engine/platform/HttpClient.h"

#include "engine/platform/desktop/CurlLibrary.h"

namespace engine {

// curl is set only when lib is, so a test of curl alone covers both ways of having no client.
struct HttpClient::Connection {
    const CurlLibrary* lib = nullptr;  // nullptr: no libcurl on this machine
    CURL* curl = nullptr;
};

HttpClient::HttpClient(const std::string& library) : connection_(std::make_unique<Connection>()) {
    connection_->lib = CurlLibrary::Get(library);
    if (connection_->lib) connection_->curl = connection_->lib->easyInit();
}

HttpClient::~HttpClient() {
    if (connection_->curl) connection_->lib->easyCleanup(connection_->curl);
}

// Tells the two failed starts apart; an empty string means Send can try.
std::string HttpClient::Unavailable() const {
    if (!connection_->lib) return "libcurl could not be loaded";
    if (!connection_->curl) return "curl failed to start";
    return "";
}

// Not reaching the service leaves reached false and a text in error. Any HTTP status, 404
// included, counts as reached.
HttpClient::Reply HttpClient::Send(const Request& request) {
    Reply reply;
    const CurlLibrary* lib = connection_->lib;
    CURL* curl = connection_->curl;
    if (!curl) {
        reply.error = Unavailable();
        return reply;
    }
    struct Sink {
        std::string* text;
        bool* tooLarge;
        std::size_t limit;
    } sink{&reply.body, &reply.tooLarge, request.maxReplyBytes};
    // Reset drops the options of the previous request but keeps the open connections, so every
    // option has to be set again below.
    lib->easyReset(curl);
    lib->easySetopt(curl, CURLOPT_URL, request.url.c_str());
    lib->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its timeouts, which is needed in a program with several
    // threads.
    lib->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    lib->easySetopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
    lib->easySetopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    lib->easySetopt(curl, CURLOPT_WRITEDATA, &sink);
    // The plus turns the lambda into a plain function pointer, which a variadic call needs.
    lib->easySetopt(curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
        auto* s = static_cast<Sink*>(user);
        // With a limit of 1000 and 900 bytes held, a chunk of 100 is kept and one of 101 ends the
        // transfer.
        if (s->text->size() + size * count > s->limit) {
            *s->tooLarge = true;
            return 0;  // aborts the transfer
        }
        s->text->append(data, size * count);
        return size * count;
    });
    curl_slist* headers = nullptr;
    for (const std::string& header : request.headers) headers = lib->slistAppend(headers, header.c_str());
    lib->easySetopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.method != "GET") {
        // libcurl does not copy the body, so request.body must stay unchanged until easyPerform
        // returns.
        lib->easySetopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
        lib->easySetopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    }
    const CURLcode code = lib->easyPerform(curl);
    lib->slistFreeAll(headers);
    // Comes before the test of code: the aborted transfer gives an error code too, yet the service
    // did answer.
    if (reply.tooLarge) {
        reply.reached = true;
        reply.body.clear();
        return reply;
    }
    if (code != CURLE_OK) {
        reply.body.clear();
        reply.error = lib->easyStrerror(code);
        return reply;
    }
    reply.reached = true;
    lib->easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    return reply;
}

}  // namespace engine
