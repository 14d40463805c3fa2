/*
 * Parses one HTTP/1.x request from bytes that arrive in pieces of any size, as a state machine
 * that keeps its place between calls. Feed gathers one line at a time in line_, hands it to the
 * parse step for the current state, and copies body bytes straight into the request. The end of
 * the headers decides the framing: no body, a fixed length, or chunks followed by trailers. Size
 * limits are checked before the bytes concerned are stored, and the first error puts the parser in
 * a failed state. Done and Failed both hold until Reset, which must come before the next request.
 */
#include "server/HttpRequestParser.h"

#include <cstring>

namespace server {

namespace {

// A chunk-size line with its extensions; the extensions are skipped, never kept.
constexpr size_t kMaxChunkLineBytes = 1024;

bool IsTokenChar(unsigned char c) {
    if (c >= '0' && c <= '9') return true;
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
    // strchr also finds the terminating zero of its string, so without the last test a NUL byte
    // would pass as a token character.
    return std::strchr("!#$%&'*+-.^_`|~", c) != nullptr && c != 0;
}

bool IsToken(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!IsTokenChar(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// A field value's characters: visible ASCII, space, tab and bytes of UTF-8 (obs-text).
bool IsFieldValue(std::string_view text) {
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Tab is the one control character let through; bytes of 0x80 and above pass too, without
        // a check that they form valid UTF-8.
        if (c < 0x20 ? c != '\t' : c == 0x7F) return false;
    }
    return true;
}

std::string_view TrimSpaces(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Calls each(element) for the comma-separated elements of a list header, trimmed; empty
// elements are skipped, as the list syntax allows.
template <class Each>
bool ForEachElement(std::string_view value, Each each) {
    // Returns false as soon as each does, and true at the end of the list. For "a,, b" it is
    // called with "a" and "b"; for "" or "," it is not called at all, so a caller that needs an
    // element must notice that itself.
    while (true) {
        const auto comma = value.find(',');
        const std::string_view element = TrimSpaces(value.substr(0, comma));
        if (!element.empty() && !each(element)) return false;
        if (comma == std::string_view::npos) return true;
        value.remove_prefix(comma + 1);
    }
}

}  // namespace

void HttpRequestParser::Reset() {
    state_ = State::RequestLine;
    request_ = HttpRequest{};
    error_ = HttpError{};
    line_.clear();
    requestLineBytes_ = headerBytes_ = headerCount_ = bodyRemaining_ = 0;
    started_ = expectContinue_ = false;
}

// Clears line_, so views a caller took into it no longer hold their text: return right after the
// call. The state makes every later Feed report the failure without using more bytes.
HttpRequestParser::Result HttpRequestParser::Fail(int status, std::string code, std::string message) {
    state_ = State::Failed;
    error_ = {status, std::move(code), std::move(message)};
    line_.clear();
    return Result::Failed;
}

// Has three outcomes: true with a whole line in line_, its CRLF removed; false with failed set,
// the error already recorded; or false alone, when the data ran out and the part read so far waits
// in line_ for the next call. After a true result the caller must clear line_, or the next line
// would be appended to it.
bool HttpRequestParser::TakeLine(std::string_view data, size_t& pos, size_t limit, int overStatus, bool& failed) {
    const char* begin = data.data() + pos;
    const size_t available = data.size() - pos;
    const void* newline = std::memchr(begin, '\n', available);
    const size_t take = newline ? static_cast<size_t>(static_cast<const char*>(newline) - begin) + 1 : available;
    // The limit covers the parts kept from earlier calls and the CRLF, and is checked before
    // anything is appended, so line_ never grows past it even if no newline ever comes.
    if (line_.size() + take > limit) {
        failed = true;
        if (overStatus == 414) {
            Fail(414, "uri_too_long", "the request line is longer than " + std::to_string(limits_.maxRequestLineBytes) + " bytes");
        } else if (overStatus == 431) {
            Fail(431, "headers_too_large",
                 "the header section is larger than " + std::to_string(limits_.maxHeaderBytes) + " bytes");
        } else {
            Fail(400, "bad_request", "a line of the chunked body is malformed or too long");
        }
        return false;
    }
    line_.append(begin, take);
    pos += take;
    if (!newline) return false;
    // The size test comes first because a lone LF leaves nothing before it to look at.
    if (line_.size() < 2 || line_[line_.size() - 2] != '\r') {
        failed = true;
        Fail(400, "bad_request", "a line ends with a bare LF; lines end with CRLF");
        return false;
    }
    line_.resize(line_.size() - 2);
    // The closing CRLF is already gone, so a CR found here stands inside the line, where another
    // reader might take it for a line end.
    if (line_.find('\r') != std::string::npos) {
        failed = true;
        Fail(400, "bad_request", "a line holds a bare CR");
        return false;
    }
    return true;
}

// Sets used to the bytes consumed on every return; the rest stays with the caller. Given "GET /
// HTTP/1.1", "Host: a" and a blank line, each with CRLF, then "GET", it returns Complete with used
// 16 + 9 + 2 = 27, and the last three bytes belong to the next request.
HttpRequestParser::Result HttpRequestParser::Feed(std::string_view data, size_t& used) {
    size_t pos = 0;
    bool failed = false;
    auto result = [&](Result r) {
        used = pos;
        return r;
    };
    while (true) {
        switch (state_) {
            // Needs no more data to be reported: a break below leaves only the switch, so the loop
            // comes round and returns here even when the last byte has just been used.
            case State::Done:
                return result(Result::Complete);
            case State::Failed:
                return result(Result::Failed);
            case State::RequestLine: {
                if (pos == data.size()) return result(Result::NeedMore);
                // CR and LF do not count as a start, so a stray blank line after an earlier
                // request does not look like a new one.
                if (!started_ && line_.empty() && data[pos] != '\r' && data[pos] != '\n') started_ = true;
                // The budget is shared with the blank lines before the request line. With a limit
                // of 100, two of them leave 96 bytes, so an endless run of blank lines ends in
                // 414. The subtraction cannot wrap, as TakeLine accepts no line longer than what
                // is left.
                const bool whole = TakeLine(data, pos, limits_.maxRequestLineBytes - requestLineBytes_, 414, failed);
                if (failed) return result(Result::Failed);
                if (!whole) {
                    // What is not a method (a TLS handshake, say) is refused at once, not
                    // when its line would end.
                    const std::string_view method = std::string_view(line_).substr(0, line_.find(' '));
                    for (size_t i = 0; i < method.size(); ++i) {
                        // A CR in last place is let through because it may be the first half of a
                        // blank line whose LF has not arrived yet.
                        if (!IsTokenChar(static_cast<unsigned char>(method[i])) && !(method[i] == '\r' && i + 1 == method.size())) {
                            return result(Fail(400, "bad_request", "the request does not start with a method"));
                        }
                    }
                    return result(Result::NeedMore);
                }
                requestLineBytes_ += line_.size() + 2;
                if (line_.empty()) continue;  // a blank line before the request line is allowed
                started_ = true;
                if (!ParseRequestLine()) return result(Result::Failed);
                line_.clear();
                state_ = State::Headers;
                break;
            }
            case State::Headers:
            case State::Trailers: {
                if (pos == data.size()) return result(Result::NeedMore);
                // Headers and trailers draw on the same byte budget, so trailers cannot add a
                // second allowance after the body.
                const bool whole = TakeLine(data, pos, limits_.maxHeaderBytes - headerBytes_, 431, failed);
                if (failed) return result(Result::Failed);
                if (!whole) return result(Result::NeedMore);
                headerBytes_ += line_.size() + 2;
                if (line_.empty()) {
                    if (state_ == State::Trailers) {
                        // line_ is empty on this path already, so it needs no clearing.
                        state_ = State::Done;
                    } else if (!EndHeaders()) {
                        return result(Result::Failed);
                    }
                    break;
                }
                // Trailer fields are checked and counted like headers but not stored, so they
                // cannot add to or change what the handler sees as headers.
                if (!ParseFieldLine(state_ == State::Headers)) return result(Result::Failed);
                line_.clear();
                break;
            }
            case State::FixedBody:
            case State::ChunkData: {
                // Takes only what the body or chunk still lacks; bytes beyond it are left for the
                // chunk's CRLF or the next request.
                const size_t take = std::min(bodyRemaining_, data.size() - pos);
                request_.body.append(data.data() + pos, take);
                pos += take;
                bodyRemaining_ -= take;
                if (bodyRemaining_ > 0) return result(Result::NeedMore);
                state_ = state_ == State::FixedBody ? State::Done : State::ChunkDataEnd;
                break;
            }
            case State::ChunkSize: {
                if (pos == data.size()) return result(Result::NeedMore);
                const bool whole = TakeLine(data, pos, kMaxChunkLineBytes, 400, failed);
                if (failed) return result(Result::Failed);
                if (!whole) return result(Result::NeedMore);
                if (!ParseChunkSize()) return result(Result::Failed);
                line_.clear();
                break;
            }
            case State::ChunkDataEnd: {
                if (pos == data.size()) return result(Result::NeedMore);
                // A limit of 2 leaves room for exactly the CRLF that must follow the chunk's data;
                // any other bytes fail here, which catches a chunk longer than its declared size.
                const bool whole = TakeLine(data, pos, 2, 400, failed);
                if (failed) return result(Result::Failed);
                if (!whole) return result(Result::NeedMore);
                line_.clear();
                state_ = State::ChunkSize;
                break;
            }
        }
    }
}

bool HttpRequestParser::ParseRequestLine() {
    const std::string_view line = line_;
    const auto firstSpace = line.find(' ');
    const auto secondSpace = firstSpace == std::string_view::npos ? firstSpace : line.find(' ', firstSpace + 1);
    // Exactly two spaces are accepted, so "GET  / HTTP/1.1" with a doubled space is refused, as is
    // a target with a space in it.
    if (secondSpace == std::string_view::npos || line.find(' ', secondSpace + 1) != std::string_view::npos) {
        Fail(400, "bad_request", "the request line is not METHOD TARGET HTTP/1.1");
        return false;
    }
    const std::string_view method = line.substr(0, firstSpace);
    const std::string_view target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    const std::string_view version = line.substr(secondSpace + 1);
    if (!IsToken(method)) {
        Fail(400, "bad_request", "the method is not a token");
        return false;
    }
    if (target.empty() || target.front() != '/') {
        Fail(400, "bad_request", "the request target is not a path");
        return false;
    }
    for (char c : target) {
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
            Fail(400, "bad_request", "the request target holds a character that must be escaped");
            return false;
        }
    }
    if (version.size() != 8 || version.compare(0, 5, "HTTP/") != 0 || version[6] != '.' || version[5] < '0' ||
        version[5] > '9' || version[7] < '0' || version[7] > '9') {
        Fail(400, "bad_request", "the request line does not end with an HTTP version");
        return false;
    }
    if (version[5] != '1') {
        Fail(505, "version_not_supported", "only HTTP/1.0 and HTTP/1.1 are served");
        return false;
    }
    request_.method = method;
    request_.target = target;
    // Any minor version above 0 is handled as 1.1. The version also sets the default for
    // keepAlive, which a Connection header may change in EndHeaders.
    request_.minorVersion = version[7] == '0' ? 0 : 1;
    request_.keepAlive = request_.minorVersion == 1;
    return true;
}

bool HttpRequestParser::ParseFieldLine(bool keep) {
    const std::string_view line = line_;
    // front() is valid because Feed handles the empty line itself. The test covers the first
    // header line too, which has none before it to continue.
    if (line.front() == ' ' || line.front() == '\t') {
        Fail(400, "bad_request", "a header line is folded onto the one before");
        return false;
    }
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) {
        Fail(400, "bad_request", "a header line has no colon");
        return false;
    }
    const std::string_view name = line.substr(0, colon);
    if (!IsToken(name)) {
        Fail(400, "bad_request", name.find_first_of(" \t") != std::string_view::npos
                                     ? "a header name is followed by space before its colon"
                                     : "a header name is not a token");
        return false;
    }
    const std::string_view value = TrimSpaces(line.substr(colon + 1));
    if (!IsFieldValue(value)) {
        Fail(400, "bad_request", "a header value holds a control character");
        return false;
    }
    // Counts trailers as well, since headerCount_ is cleared only by Reset.
    if (++headerCount_ > limits_.maxHeaderCount) {
        Fail(431, "headers_too_large", "more than " + std::to_string(limits_.maxHeaderCount) + " header lines");
        return false;
    }
    if (keep) request_.headers.emplace_back(name, value);
    return true;
}

// Runs once, at the blank line after the headers, and looks at them all before choosing the
// framing, so the outcome does not depend on whether Content-Length or Transfer-Encoding came
// first. On success it sets the next state; on failure Fail has set it.
bool HttpRequestParser::EndHeaders() {
    int hosts = 0;
    bool haveLength = false, chunked = false, otherCoding = false, haveCoding = false;
    int chunkedCount = 0;
    std::string lastCoding;
    size_t length = 0;
    bool lengthTooLarge = false;
    for (const auto& [name, value] : request_.headers) {
        if (EqualsIgnoringCase(name, "Host")) {
            ++hosts;
        } else if (EqualsIgnoringCase(name, "Content-Length")) {
            bool any = false;
            const bool ok = ForEachElement(value, [&](std::string_view element) {
                any = true;
                size_t number = 0;
                bool large = false;
                for (char c : element) {
                    if (c < '0' || c > '9') return false;
                    // Stops the number growing before it can overflow a 64-bit size_t: past 2^40
                    // further digits only mark it as large. The scan goes on, so a non-digit later
                    // in the value is still refused with 400 rather than 413.
                    if (number > (size_t{1} << 40)) large = true;
                    else number = number * 10 + static_cast<size_t>(c - '0');
                }
                // Repeats of one length are accepted, as in "5, 5" or two equal headers, but "5,
                // 6" is refused. Two values both marked large count as equal, since either ends in
                // 413.
                if (haveLength && (large != lengthTooLarge || (!large && number != length))) return false;
                haveLength = true;
                length = number;
                lengthTooLarge = large;
                return true;
            });
            // The test of any catches an empty value or one of commas alone, for which the
            // callback never ran.
            if (!ok || !any) {
                Fail(400, "bad_request", "Content-Length values differ or are not numbers");
                return false;
            }
        } else if (EqualsIgnoringCase(name, "Transfer-Encoding")) {
            haveCoding = true;
            ForEachElement(value, [&](std::string_view element) {
                // Kept across repeated headers, so the codings of several Transfer-Encoding lines
                // are judged as one list in the order sent.
                lastCoding = Lowered(element);
                if (lastCoding == "chunked") {
                    ++chunkedCount;
                } else {
                    otherCoding = true;
                }
                return true;
            });
        } else if (EqualsIgnoringCase(name, "Connection")) {
            ForEachElement(value, [&](std::string_view element) {
                if (EqualsIgnoringCase(element, "close")) request_.keepAlive = false;
                // Matters for HTTP/1.0 only: 1.1 starts with keepAlive true, and there keep-alive
                // must not undo a close.
                if (EqualsIgnoringCase(element, "keep-alive") && request_.minorVersion == 0) request_.keepAlive = true;
                return true;
            });
        } else if (EqualsIgnoringCase(name, "Expect")) {
            if (!EqualsIgnoringCase(value, "100-continue")) {
                Fail(417, "expectation_failed", "the only expectation served is 100-continue");
                return false;
            }
            expectContinue_ = true;
        }
    }
    if (hosts > 1 || (hosts == 0 && request_.minorVersion == 1)) {
        Fail(400, "bad_request", hosts > 1 ? "more than one Host header" : "an HTTP/1.1 request needs a Host header");
        return false;
    }
    if (haveCoding) {
        // Two framings for one body could be read differently by a proxy in front and by this
        // parser, which would then disagree on where the next request starts.
        if (haveLength) {
            Fail(400, "bad_request", "Content-Length together with Transfer-Encoding");
            return false;
        }
        if (request_.minorVersion == 0) {
            Fail(400, "bad_request", "Transfer-Encoding in an HTTP/1.0 request");
            return false;
        }
        // Without chunked in last place the end of the body cannot be found, hence 400. "gzip,
        // chunked" passes this test and gets 501 below, because its framing is sound but the
        // coding is not served; "chunked, gzip" and an empty value stop here.
        if (lastCoding != "chunked" || chunkedCount > 1) {
            Fail(400, "bad_request", "chunked is not the single, final transfer coding");
            return false;
        }
        if (otherCoding) {
            Fail(501, "not_implemented", "the only transfer coding served is chunked");
            return false;
        }
        chunked = true;
    }
    // Refused before any body byte is read; a length equal to the limit is still accepted. It also
    // bounds the reserve below, which would otherwise follow whatever number the client sent.
    if (!chunked && haveLength && (lengthTooLarge || length > limits_.maxBodyBytes)) {
        Fail(413, "body_too_large", "request bodies are limited to " + std::to_string(limits_.maxBodyBytes) + " bytes");
        return false;
    }
    line_.clear();
    if (chunked) {
        state_ = State::ChunkSize;
    } else if (haveLength && length > 0) {
        bodyRemaining_ = length;
        request_.body.reserve(length);
        state_ = State::FixedBody;
    } else {
        expectContinue_ = false;  // no body to wait for
        state_ = State::Done;
    }
    return true;
}

bool HttpRequestParser::ParseChunkSize() {
    const std::string_view line = line_;
    size_t digits = 0, size = 0;
    // What earlier chunks have left of the limit. It cannot wrap, because each chunk was held to
    // the room there was when its size was read.
    const size_t room = limits_.maxBodyBytes - request_.body.size();
    while (digits < line.size()) {
        const char c = line[digits];
        int value = -1;
        if (c >= '0' && c <= '9') value = c - '0';
        else if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') value = (c | 0x20) - 'a' + 10;
        if (value < 0) break;
        // In "1a;x" size goes 1, then 1 * 16 + 10 = 26, and ';' ends the digits. As size is at
        // most room before each step, the multiplication cannot overflow while maxBodyBytes stays
        // below a sixteenth of what size_t holds.
        size = size * 16 + static_cast<size_t>(value);
        ++digits;
        // Refused on the declared size, before a byte of the chunk is read.
        if (size > room) {
            Fail(413, "body_too_large", "request bodies are limited to " + std::to_string(limits_.maxBodyBytes) + " bytes");
            return false;
        }
    }
    if (digits == 0) {
        Fail(400, "bad_request", "a chunk does not start with its size in hexadecimal");
        return false;
    }
    const std::string_view rest = TrimSpaces(line.substr(digits));
    if (!rest.empty() && (rest.front() != ';' || !IsFieldValue(rest))) {
        Fail(400, "bad_request", "a chunk size is followed by something other than an extension");
        return false;
    }
    // The zero-size chunk ends the body; it has no data or CRLF of its own, so trailers or the
    // final blank line come next.
    if (size == 0) {
        state_ = State::Trailers;
    } else {
        bodyRemaining_ = size;
        state_ = State::ChunkData;
    }
    return true;
}

}  // namespace server
