#pragma once
// Reads one HTTP/1.1 request from the bytes of a connection, as they come, and refuses
// it the moment it breaks a limit or the framing rules, so that nothing a client sends is
// buffered past the limits:
//   - the request line (414 past maxRequestLineBytes), the header section (431 past
//     maxHeaderBytes or maxHeaderCount; a chunked body's trailers count towards both);
//   - the body, in every transfer coding: 413 once the declared Content-Length or the
//     chunks declared so far pass maxBodyBytes, before the bytes beyond are read;
//   - framing that two parsers could read in two ways, which is what request smuggling
//     behind a proxy feeds on: two different Content-Length values, Content-Length with
//     Transfer-Encoding, a transfer coding other than a single final chunked, a header
//     line without a colon or with space before it, a folded line, a bare CR or LF, a
//     missing or repeated Host: all 400 (501 for a coding we do not know).
// Bytes after the end of a request belong to the next one (pipelining): Feed stops there.
#include <cstddef>
#include <string>
#include <string_view>

#include "server/HttpMessage.h"

namespace server {

struct HttpLimits {
    size_t maxRequestLineBytes = 8192;
    size_t maxHeaderBytes = 16384;  // header lines with their line ends, trailers included
    size_t maxHeaderCount = 100;
    size_t maxBodyBytes = 4096;
};

// Why a request was refused: the status, the code and message of the JSON reply.
struct HttpError {
    int status = 0;
    std::string code;
    std::string message;
};

class HttpRequestParser {
public:
    enum class Result { NeedMore, Complete, Failed };

    explicit HttpRequestParser(HttpLimits limits) : limits_(limits) {}

    // Takes bytes of data until the request is complete or refused; used says how many.
    // Once Complete or Failed it takes nothing more until Reset.
    Result Feed(std::string_view data, size_t& used);
    // For the next request on the connection.
    void Reset();

    // Something of a request has come (blank lines before a request line do not count).
    bool Started() const { return started_; }
    bool HeadersComplete() const { return state_ > State::Headers; }
    // The client waits for "100 Continue" before it sends the body.
    bool ExpectsContinue() const { return expectContinue_; }

    HttpRequest& Request() { return request_; }
    const HttpError& Error() const { return error_; }

private:
    enum class State { RequestLine, Headers, FixedBody, ChunkSize, ChunkData, ChunkDataEnd, Trailers, Done, Failed };

    Result Fail(int status, std::string code, std::string message);
    // Appends data[pos...] up to a line end to line_; true once line_ holds a whole line
    // (without its CRLF). limit bounds the line with its CRLF; over it: the status given.
    bool TakeLine(std::string_view data, size_t& pos, size_t limit, int overStatus, bool& failed);
    bool ParseRequestLine();
    bool ParseFieldLine(bool keep);
    bool EndHeaders();
    bool ParseChunkSize();

    HttpLimits limits_;
    State state_ = State::RequestLine;
    HttpRequest request_;
    HttpError error_;
    std::string line_;
    size_t requestLineBytes_ = 0;  // with blank lines before it
    size_t headerBytes_ = 0;
    size_t headerCount_ = 0;
    size_t bodyRemaining_ = 0;  // of the fixed body or the current chunk
    bool started_ = false;
    bool expectContinue_ = false;
};

}  // namespace server
