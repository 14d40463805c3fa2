// The browser's HTTP client: Emscripten's fetch, made synchronous, which a browser allows
// on a worker thread only (the page's own thread must never wait for the network). The
// browser's rules for other origins apply: a service on another origin must allow the
// page's (CORS).
#include "engine/platform/HttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>

#include "engine/core/MainThread.h"

namespace engine {

struct HttpClient::Connection {};

HttpClient::HttpClient(const std::string&) : connection_(std::make_unique<Connection>()) {}
HttpClient::~HttpClient() = default;

std::string HttpClient::Unavailable() const { return ""; }

HttpClient::Reply HttpClient::Send(const Request& request) {
    Reply reply;
    if (MainThread::IsMainThread()) {
        reply.error = "a request cannot wait on the page's own thread";
        return reply;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, request.method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE;
    attr.timeoutMSecs = static_cast<unsigned long>(request.totalTimeout.count());
    // Name, value, name, value, ..., nullptr.
    std::vector<std::string> parts;
    for (const std::string& header : request.headers) {
        const auto colon = header.find(':');
        if (colon == std::string::npos) continue;
        parts.push_back(header.substr(0, colon));
        const auto value = header.find_first_not_of(' ', colon + 1);
        parts.push_back(value == std::string::npos ? "" : header.substr(value));
    }
    std::vector<const char*> headers;
    for (const std::string& part : parts) headers.push_back(part.c_str());
    headers.push_back(nullptr);
    attr.requestHeaders = headers.data();
    if (request.method != "GET") {
        attr.requestData = request.body.data();
        attr.requestDataSize = request.body.size();
    }
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, request.url.c_str());
    if (!fetch) {
        reply.error = "the browser refused the request";
        return reply;
    }
    if (fetch->status == 0) {
        reply.error = fetch->statusText[0] ? fetch->statusText : "no answer";
    } else if (fetch->numBytes > request.maxReplyBytes) {
        // A synchronous request cannot be stopped part way; what it read is dropped whole.
        reply.reached = true;
        reply.tooLarge = true;
    } else {
        reply.reached = true;
        reply.status = fetch->status;
        reply.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    }
    emscripten_fetch_close(fetch);
    return reply;
}

}  // namespace engine
