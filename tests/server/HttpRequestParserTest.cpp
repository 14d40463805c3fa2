// The request parser on raw bytes: a table of requests and what each must come to, fed
// whole and byte by byte (a slow client), and requests that follow one another.
#include <gtest/gtest.h>

#include "server/HttpRequestParser.h"

namespace {

using server::HttpRequestParser;

// Feeds raw request bytes to HttpRequestParser and compares what comes out with what is expected.
// Parse builds a new parser for each call, feeds it until it asks for no more, and flattens the
// result into an Outcome, which the table test compares with the matching Case. The size test uses
// Parse too, to see how much input was consumed. The last two tests drive a parser directly,
// because they need its state between calls to Feed.
struct Outcome {
    int status = 0;  // 0: complete
    std::string code, body, method, target;
    bool keepAlive = false;
    size_t used = 0;
};

// A completed request leaves status at its initial 0, and the request fields are filled on
// completion alone.
Outcome Parse(const std::string& bytes, bool byteByByte, server::HttpLimits limits = {}) {
    HttpRequestParser parser(limits);
    Outcome out;
    HttpRequestParser::Result result = HttpRequestParser::Result::NeedMore;
    size_t used = 0;
    if (byteByByte) {
        // Stops at the first result other than NeedMore, so bytes after a refusal or a completed
        // request are not fed, and out.used then falls short of the input.
        for (size_t i = 0; i < bytes.size() && result == HttpRequestParser::Result::NeedMore; ++i) {
            result = parser.Feed(std::string_view(bytes).substr(i, 1), used);
            out.used += used;
        }
    } else {
        result = parser.Feed(bytes, used);
        out.used = used;
    }
    if (result == HttpRequestParser::Result::NeedMore) out.status = -1;
    if (result == HttpRequestParser::Result::Failed) {
        out.status = parser.Error().status;
        out.code = parser.Error().code;
    }
    if (result == HttpRequestParser::Result::Complete) {
        out.body = parser.Request().body;
        out.method = parser.Request().method;
        out.target = parser.Request().target;
        out.keepAlive = parser.Request().keepAlive;
    }
    return out;
}

struct Case {
    const char* what;
    std::string bytes;
    int status;  // 0: complete; -1: still waiting for more
    std::string body = "";
};

// Has no blank line at the end, so a case can add header lines; the closing CRLF comes from the
// case itself.
const std::string kGet = "GET /v1/collections/leaderboard2/top HTTP/1.1\r\nHost: h\r\n";

std::vector<Case> Cases() {
    std::string manyHeaders = kGet;
    // These lines are about 900 bytes together, well under the 16384 bytes of the header limit, so
    // it is their count that gets the 431.
    for (int i = 0; i < 101; ++i) manyHeaders += "X-" + std::to_string(i) + ": v\r\n";
    std::string bigHeaders = kGet;
    // The reverse: just four header lines with Host, but 3 * 6000 bytes of values pass 16384.
    for (int i = 0; i < 3; ++i) bigHeaders += "X-" + std::to_string(i) + ": " + std::string(6000, 'v') + "\r\n";
    std::string hundredHeaders = kGet;
    // 99 lines and the Host line of kGet make exactly 100, a count that must still pass.
    for (int i = 0; i < 99; ++i) hundredHeaders += "X-" + std::to_string(i) + ": v\r\n";
    const std::string put = "PUT /v1/x HTTP/1.1\r\nHost: h\r\n";
    std::string chunks4096 = put + "Transfer-Encoding: chunked\r\n\r\n";
    // Chunk sizes are hexadecimal: 400 is 1024 bytes, and four of them make exactly 4096, the body
    // limit.
    for (int i = 0; i < 4; ++i) chunks4096 += "400\r\n" + std::string(1024, 'a') + "\r\n";
    chunks4096 += "0\r\n\r\n";
    std::string chunksOver = put + "Transfer-Encoding: chunked\r\n\r\n";
    for (int i = 0; i < 4; ++i) chunksOver += "400\r\n" + std::string(1024, 'a') + "\r\n";
    chunksOver += "1\r\n";  // refused here, before its byte arrives
    // In the chunked body, size 5 covers hel and its CRLF, so a line end inside the data is
    // content; the extension x=y and the trailer T leave no trace in the body. The literals
    // holding a NUL carry their lengths, 12 and 11, because a std::string built from the pointer
    // alone would end at the first NUL. 12C00000 is 300 MB in hexadecimal, and no data follows it
    // in that row: the declared size is enough for the 413.
    return {
        {"a plain GET", kGet + "\r\n", 0},
        {"blank lines before the request line", "\r\n\r\n" + kGet + "\r\n", 0},
        {"a body by Content-Length", put + "Content-Length: 5\r\n\r\nhello", 0, "hello"},
        {"the same Content-Length twice", put + "Content-Length: 5\r\nContent-Length: 5\r\n\r\nhello", 0, "hello"},
        {"a chunked body", put + "Transfer-Encoding: chunked\r\n\r\n5\r\nhel\r\n\r\n2;x=y\r\nlo\r\n0\r\nT: t\r\n\r\n", 0,
         "hel\r\nlo"},
        {"Transfer-Encoding in capitals", put + "Transfer-Encoding: Chunked\r\n\r\n0\r\n\r\n", 0},
        {"a body of exactly the limit, chunked", chunks4096, 0, std::string(4096, 'a')},
        {"100 header lines", hundredHeaders + "\r\n", 0},
        {"HTTP/1.0 without Host", "GET / HTTP/1.0\r\n\r\n", 0},
        {"an unfinished request", kGet, -1},
        {"an unfinished body", put + "Content-Length: 10\r\n\r\nabc", -1},

        {"two different Content-Length", put + "Content-Length: 5\r\nContent-Length: 6\r\n\r\nhello!", 400},
        {"a Content-Length list that differs", put + "Content-Length: 5, 6\r\n\r\nhello!", 400},
        {"Content-Length with Transfer-Encoding", put + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400},
        {"Transfer-Encoding with Content-Length", put + "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n0\r\n\r\n", 400},
        {"a signed Content-Length", put + "Content-Length: +5\r\n\r\nhello", 400},
        {"an empty Content-Length", put + "Content-Length:\r\n\r\n", 400},
        {"chunked twice", put + "Transfer-Encoding: chunked, chunked\r\n\r\n0\r\n\r\n", 400},
        {"chunked not last", put + "Transfer-Encoding: chunked, gzip\r\n\r\n0\r\n\r\n", 400},
        {"an unknown coding before chunked", put + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", 501},
        {"Transfer-Encoding in HTTP/1.0", "PUT / HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400},
        {"a header line without a colon", kGet + "X-Forwarded-For 1.2.3.4\r\n\r\n", 400},
        {"space before the colon", kGet + "Content-Length : 0\r\n\r\n", 400},
        {"a folded header line", kGet + "X-A: a\r\n  b\r\n\r\n", 400},
        {"a bare LF", "GET / HTTP/1.1\nHost: h\n\n", 400},
        {"a bare CR in a value", kGet + "X-A: a\rb\r\n\r\n", 400},
        {"a NUL in a value", kGet + std::string("X-A: a\0b\r\n\r\n", 12), 400},
        {"no Host", "GET / HTTP/1.1\r\n\r\n", 400},
        {"two Host headers", kGet + "Host: other\r\n\r\n", 400},
        {"a target that is not a path", "GET http://h/ HTTP/1.1\r\nHost: h\r\n\r\n", 400},
        {"two spaces in the request line", "GET  / HTTP/1.1\r\nHost: h\r\n\r\n", 400},
        {"HTTP/2.0", "GET / HTTP/2.0\r\nHost: h\r\n\r\n", 505},
        {"a TLS handshake", std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11), 400},
        {"a chunk with a bad size", put + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
        {"a chunk longer than its size", put + "Transfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n", 400},
        {"an Expect other than 100-continue", put + "Expect: something\r\nContent-Length: 1\r\n\r\nx", 417},

        {"101 header lines", manyHeaders + "\r\n", 431},
        {"18 KB of headers", bigHeaders + "\r\n", 431},
        {"a request line over 8 KB", "GET /" + std::string(9000, 'a') + " HTTP/1.1\r\n", 414},
        {"a Content-Length over the limit", put + "Content-Length: 4097\r\n\r\n", 413},
        {"a huge Content-Length", put + "Content-Length: 99999999999999999999999\r\n\r\n", 413},
        {"chunks that pass the limit", chunksOver, 413},
        {"one chunk declared over the limit", put + "Transfer-Encoding: chunked\r\n\r\n12C00000\r\n", 413},
        {"a chunk size with many digits", put + "Transfer-Encoding: chunked\r\n\r\n" + std::string(40, 'f') + "\r\n", 413},
    };
}

TEST(HttpRequestParserTest, EveryRequestIsReadOrRefusedTheSameWholeAndByteByByte) {
    for (const Case& c : Cases()) {
        // One byte per call splits line ends, chunk sizes and header names across calls, so the
        // state kept between them is tested too.
        for (bool byteByByte : {false, true}) {
            const Outcome out = Parse(c.bytes, byteByByte);
            EXPECT_EQ(out.status, c.status) << c.what << (byteByByte ? " (byte by byte)" : "") << " " << out.code;
            if (c.status == 0) {
                EXPECT_EQ(out.body, c.body) << c.what;
                // A completed request must consume its final bytes too, such as the trailer and
                // last CRLF of a chunked body, or they would be taken for the start of the next
                // request.
                EXPECT_EQ(out.used, c.bytes.size()) << c.what;
            }
        }
    }
}

TEST(HttpRequestParserTest, RefusesAnOversizedRequestWithoutReadingPastTheLimit) {
    // 300 MB of chunks: the parser stops within the first few kilobytes, whatever follows.
    const std::string head = "PUT /v1/x HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n";
    std::string body;
    // Each chunk is 5 + 1024 + 2 = 1031 bytes on the wire; eight hold 8192 bytes of data, twice
    // the limit.
    for (int i = 0; i < 8; ++i) body += "400\r\n" + std::string(1024, 'x') + "\r\n";
    const Outcome out = Parse(head + body, false);
    EXPECT_EQ(out.status, 413);
    // Four whole chunks fit the limit, so the refusal is due at the fifth one's size line; the 8
    // bytes leave room for its 5.
    EXPECT_LT(out.used, head.size() + 4 * 1031 + 8) << "read past the fourth chunk";
    // A header flood without a line end is refused at the limit, not at the line's end.
    const Outcome flood = Parse("GET / HTTP/1.1\r\nHost: h\r\nX: " + std::string(100000, 'a'), false);
    EXPECT_EQ(flood.status, 431);
    EXPECT_LE(flood.used, 16384u);
}

TEST(HttpRequestParserTest, StopsAtTheEndOfARequestAndReadsTheNextAfterAReset) {
    const std::string first = "PUT /a HTTP/1.1\r\nHost: h\r\nContent-Length: 2\r\n\r\nab";
    const std::string second = "GET /b?limit=3 HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n";
    const std::string both = first + second;
    HttpRequestParser parser({});
    size_t used = 0;
    ASSERT_EQ(parser.Feed(both, used), HttpRequestParser::Result::Complete);
    EXPECT_EQ(used, first.size());
    EXPECT_EQ(parser.Request().body, "ab");
    EXPECT_TRUE(parser.Request().keepAlive);
    // The first request is checked before this, since the same parser then takes up the second.
    parser.Reset();
    ASSERT_EQ(parser.Feed(std::string_view(both).substr(first.size()), used), HttpRequestParser::Result::Complete);
    EXPECT_EQ(parser.Request().method, "GET");
    EXPECT_EQ(parser.Request().Path(), "/b");
    std::string limit;
    EXPECT_TRUE(parser.Request().Param("limit", limit));
    EXPECT_EQ(limit, "3");
    EXPECT_FALSE(parser.Request().keepAlive) << "Connection: close";
}

TEST(HttpRequestParserTest, KnowsWhenTheClientWaitsForContinue) {
    HttpRequestParser parser({});
    size_t used = 0;
    const std::string head = "PUT /a HTTP/1.1\r\nHost: h\r\nExpect: 100-Continue\r\nContent-Length: 2\r\n\r\n";
    // The head is whole, but Content-Length still owes two bytes, so the result is NeedMore; a
    // caller has to ask HeadersComplete and ExpectsContinue to learn that the client is holding
    // its body back.
    ASSERT_EQ(parser.Feed(head, used), HttpRequestParser::Result::NeedMore);
    EXPECT_TRUE(parser.HeadersComplete());
    EXPECT_TRUE(parser.ExpectsContinue());
    ASSERT_EQ(parser.Feed("ab", used), HttpRequestParser::Result::Complete);
    EXPECT_EQ(parser.Request().body, "ab");
}

}  // namespace
