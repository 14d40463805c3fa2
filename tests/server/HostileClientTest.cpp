// The service against hostile clients on loopback: slow sockets, connection floods,
// requests that never finish, bodies and header sections past the limits in every
// coding, pipelined requests, ambiguous framing and refusal floods. Each client writes
// raw bytes, as an attacker would.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/RawClient.h"
#include "server/ServiceFixture.h"
#include "server/ServiceProcess.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using servertest::RawClient;
using Clock = std::chrono::steady_clock;

const std::string kTop = "/v1/collections/leaderboard2/top?limit=10";
const std::string kDocument = "/v1/collections/leaderboard2/documents/dev";

std::string Get(const std::string& path, const std::string& headers = "") {
    return "GET " + path + " HTTP/1.1\r\nHost: t\r\n" + headers + "\r\n";
}

std::string Put(const std::string& path, const std::string& token, const std::string& headers, const std::string& body) {
    return "PUT " + path + " HTTP/1.1\r\nHost: t\r\nAuthorization: Bearer " + token + "\r\n" + headers + "\r\n" + body;
}

std::string Doc(double score) { return json{{"name", "Ann"}, {"score", score}}.dump(); }

std::string Code(const servertest::RawReply& reply) {
    return json::parse(reply.body, nullptr, false).value("error", "");
}

// The service in this process on SQLite, with a registered device "dev".
struct Service {
    explicit Service(server::ServiceOptions options = Defaults())
        : running(servertest::MakeStorage("sqlite", dir, skip), options) {
        auto res = running.Client().Post("/v1/devices", R"({"device":"dev"})", "application/json");
        EXPECT_TRUE(res && res->status == 201);
        if (res && res->status == 201) token = json::parse(res->body).at("token");
    }
    static server::ServiceOptions Defaults() {
        server::ServiceOptions options;
        options.writesPerMinute = 0;
        return options;
    }
    // The stored score of "dev", or -1 when it has none.
    double Stored() {
        auto res = running.Client().Get(kDocument.c_str());
        return res && res->status == 200 ? json::parse(res->body).at("score").get<double>() : -1;
    }
    servertest::ScratchDir dir;
    std::string skip;
    servertest::RunningService running;
    std::string token;
};

TEST(HostileClientTest, FiveHundredSlowSocketsDoNotDelayANormalClient) {
    servertest::RaiseFileLimit();
    servertest::ScratchDir dir;
    const servertest::ServiceProcess service = servertest::StartServiceBinary(dir.Path().string());
    ASSERT_GT(service.port, 0);

    // Each sends its request one byte at a time and never finishes; ten addresses, so
    // that the limit per address does not turn them away.
    constexpr int kSlow = 500;
    const std::string request = Get(kTop, "User-Agent: slow\r\nAccept: */*\r\nX-Padding: " + std::string(200, 'p') + "\r\n");
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < kSlow; ++i) {
        const std::string from = "127.0.0." + std::to_string(2 + i % 10);
        slow.push_back(std::make_unique<RawClient>(service.port, from.c_str()));
        ASSERT_TRUE(slow.back()->Connected()) << i;
    }
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        for (size_t position = 0; !stop && position + 1 < request.size(); ++position) {
            for (auto& s : slow) s->Send(request.substr(position, 1));
            for (int i = 0; i < 10 && !stop; ++i) std::this_thread::sleep_for(20ms);
        }
    });

    // A normal client's top-ten reads, each on a connection of its own, for 5 s: well
    // within the slow ones' 10 s header deadline.
    std::vector<double> latencies;
    const auto end = Clock::now() + 5s;
    int failures = 0;
    while (Clock::now() < end) {
        httplib::Client client("127.0.0.1", service.port);
        client.set_connection_timeout(2, 0);
        client.set_read_timeout(2, 0);
        const auto before = Clock::now();
        auto res = client.Get(kTop.c_str());
        latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
        if (!res || res->status != 200) ++failures;
        std::this_thread::sleep_for(10ms);
    }
    stop = true;
    trickle.join();
    int waiting = 0;
    for (auto& s : slow) waiting += s->Waiting();
    ::kill(service.pid, SIGTERM);
    EXPECT_EQ(servertest::WaitExit(service.pid), 0);

    ASSERT_GE(latencies.size(), 100u);
    EXPECT_EQ(failures, 0);
    std::sort(latencies.begin(), latencies.end());
    const double p99 = latencies[latencies.size() * 99 / 100];
    EXPECT_LT(p99, 100.0) << "99th percentile of " << latencies.size() << " reads; median " << latencies[latencies.size() / 2];
    EXPECT_EQ(waiting, kSlow) << "every slow socket is held, neither answered nor dropped, until its deadline";
}

TEST(HostileClientTest, ConnectionsPastTheLimitsGet503AndOthersAreStillServed) {
    server::ServiceOptions options = Service::Defaults();
    options.maxConnectionsPerAddress = 8;
    options.maxConnections = 20;
    options.keepAliveSeconds = 60;
    Service service(options);
    const int port = service.running.Port();
    // Held connections: each has been answered once and is kept alive, so it is counted.
    std::vector<std::unique_ptr<RawClient>> held;
    auto hold = [&](const char* from) {
        held.push_back(std::make_unique<RawClient>(port, from));
        held.back()->Send(Get("/healthz"));
        return held.back()->Next(5s).status;
    };
    for (int i = 0; i < 8; ++i) ASSERT_EQ(hold("127.0.0.3"), 200) << i;
    RawClient ninth(port, "127.0.0.3");
    const auto refused = ninth.Next(5s);
    EXPECT_EQ(refused.status, 503);
    EXPECT_EQ(Code(refused), "too_many_connections");
    EXPECT_TRUE(ninth.ClosedWithin(5s));
    EXPECT_EQ(hold("127.0.0.4"), 200) << "another address is served";

    for (int i = 0; i < 7; ++i) ASSERT_EQ(hold("127.0.0.4"), 200) << i;
    for (int i = 0; i < 4; ++i) ASSERT_EQ(hold("127.0.0.5"), 200) << i;
    RawClient overTotal(port, "127.0.0.6");
    EXPECT_EQ(overTotal.Next(5s).status, 503) << "20 are open in all";

    // A place that frees up is given again.
    held.pop_back();
    int status = 0;
    for (int attempt = 0; attempt < 50 && status != 200; ++attempt) {
        RawClient again(port, "127.0.0.6");
        again.Send(Get("/healthz"));
        status = again.Next(5s).status;
        if (status != 200) std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(status, 200);
}

TEST(HostileClientTest, ARequestThatTakesTooLongIsCutOffAtItsDeadline) {
    server::ServiceOptions options = Service::Defaults();
    options.headerTimeoutSeconds = 1;
    options.bodyTimeoutSeconds = 1;
    options.readTimeoutSeconds = 1;
    Service service(options);
    const int port = service.running.Port();
    const std::string put = Put(kDocument, service.token, "Content-Length: 200\r\n", "");
    struct Case {
        const char* what;
        std::string sent;      // at once
        std::string trickled;  // then a byte every 200 ms
        int status;            // 0: closed without a reply
    };
    const Case cases[] = {
        {"headers a byte at a time", "", Get(kTop, "X-Slow: " + std::string(100, 's') + "\r\n"), 408},
        {"a body a byte at a time", put, std::string(100, ' '), 408},
        {"headers that stop coming", "GET / HTTP/1.1\r\nHost:", "", 408},
        {"nothing at all", "", "", 0},
    };
    for (const Case& c : cases) {
        RawClient client(port);
        const auto start = Clock::now();
        client.Send(c.sent);
        servertest::RawReply reply;
        for (size_t i = 0; reply.status == 0 && Clock::now() - start < 8s; ++i) {
            if (i < c.trickled.size()) client.Send(c.trickled.substr(i, 1));
            reply = client.Next(200ms);
            if (reply.status == 0 && client.ClosedWithin(0ms)) break;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        EXPECT_EQ(reply.status, c.status) << c.what;
        if (c.status) {
            EXPECT_EQ(Code(reply), "request_timeout") << c.what;
        }
        EXPECT_TRUE(client.ClosedWithin(3s)) << c.what;
        EXPECT_GE(seconds, 0.9) << c.what;
        EXPECT_LT(seconds, 6.0) << c.what;
    }
    EXPECT_EQ(service.Stored(), -1) << "the cut-off write stored nothing";
}

TEST(HostileClientTest, ABodyOverTheLimitIsRefusedInEveryCodingBeforeItIsRead) {
    Service service;
    const int port = service.running.Port();
    const std::string chunked = "Transfer-Encoding: chunked\r\n";
    std::string json6k = json{{"name", std::string(6000, 'x')}, {"score", 100}}.dump();
    {
        // 6 KB of JSON in chunks of 1 KB.
        std::string body;
        for (size_t at = 0; at < json6k.size(); at += 1024) {
            const std::string part = json6k.substr(at, 1024);
            char size[16];
            std::snprintf(size, sizeof size, "%zx\r\n", part.size());
            body += size + part + "\r\n";
        }
        RawClient client(port);
        client.Send(Put(kDocument, service.token, chunked, body + "0\r\n\r\n"));
        const auto reply = client.Next();
        EXPECT_EQ(reply.status, 413);
        EXPECT_EQ(Code(reply), "body_too_large");
        EXPECT_TRUE(reply.closes);
    }
    {
        // An endless chunked body: the refusal comes while it is still being sent.
        RawClient client(port);
        client.Send(Put(kDocument, service.token, chunked, ""));
        servertest::RawReply reply;
        int kilobytes = 0;
        while (reply.status == 0 && kilobytes < 64) {
            client.Send("400\r\n" + std::string(1024, 'x') + "\r\n");
            ++kilobytes;
            reply = client.Next(50ms);
        }
        EXPECT_EQ(reply.status, 413);
        EXPECT_LE(kilobytes, 8) << "the refusal came only after " << kilobytes << " KB";
        EXPECT_TRUE(client.ClosedWithin(5s));
    }
    {
        // 300 MB announced: refused on the header alone.
        RawClient client(port);
        client.Send(Put(kDocument, service.token, "Content-Length: 300000000\r\n", ""));
        const auto reply = client.Next(5s);
        EXPECT_EQ(reply.status, 413);
    }
    EXPECT_EQ(service.Stored(), -1);
    {
        // Within the limit, chunked is served like any body.
        const std::string doc = Doc(150);
        const std::string body = "5\r\n" + doc.substr(0, 5) + "\r\n" + [&] {
            char size[16];
            std::snprintf(size, sizeof size, "%zx\r\n", doc.size() - 5);
            return std::string(size);
        }() + doc.substr(5) + "\r\n0\r\n\r\n";
        RawClient client(port);
        client.Send(Put(kDocument, service.token, chunked, body));
        const auto reply = client.Next();
        EXPECT_EQ(reply.status, 200) << reply.body;
    }
    EXPECT_EQ(service.Stored(), 150);
}

TEST(HostileClientTest, HeaderFloodsGet431) {
    Service service;
    const int port = service.running.Port();
    std::string hundred, hundredAndOne, large;
    for (int i = 0; i < 99; ++i) hundred += "X-" + std::to_string(i) + ": v\r\n";
    hundredAndOne = hundred + "X-A: v\r\nX-B: v\r\n";
    for (int i = 0; i < 3; ++i) large += "X-" + std::to_string(i) + ": " + std::string(6000, 'v') + "\r\n";
    struct Case {
        const char* what;
        std::string headers;
        int status;
    };
    for (const Case& c : {Case{"100 header lines", hundred, 200}, Case{"101 header lines", hundredAndOne, 431},
                          Case{"18 KB of headers", large, 431}}) {
        RawClient client(port);
        client.Send(Get(kTop, c.headers));
        const auto reply = client.Next();
        EXPECT_EQ(reply.status, c.status) << c.what;
        if (c.status == 431) {
            EXPECT_EQ(Code(reply), "headers_too_large") << c.what;
        }
    }
    // The flood of the report, 8 KB header lines without end: refused at 16 KB, while the
    // client is still sending.
    RawClient client(port);
    client.Send("GET / HTTP/1.1\r\nHost: t\r\n");
    servertest::RawReply reply;
    for (int i = 0; i < 200 && reply.status == 0; ++i) {
        if (!client.Send("X-Flood-" + std::to_string(i) + ": " + std::string(8192, 'f') + "\r\n")) break;
        reply = client.Next(20ms);
    }
    if (reply.status == 0) reply = client.Next(5s);
    EXPECT_EQ(reply.status, 431);
}

TEST(HostileClientTest, PipelinedRequestsAreAllAnsweredInOrder) {
    Service service;
    const int port = service.running.Port();
    {
        RawClient client(port);
        const std::string doc = Doc(120);
        client.Send(Get(kTop) + Put(kDocument, service.token, "Content-Length: " + std::to_string(doc.size()) + "\r\n", doc) +
                    Get(kDocument));
        const auto top = client.Next();
        const auto put = client.Next();
        const auto read = client.Next();
        EXPECT_EQ(top.status, 200);
        EXPECT_EQ(json::parse(top.body, nullptr, false).value("documents", json::array()).size(), 0u) << "read before the write";
        EXPECT_EQ(put.status, 200);
        EXPECT_EQ(json::parse(put.body, nullptr, false).value("stored", false), true) << put.body;
        EXPECT_EQ(read.status, 200);
        EXPECT_EQ(json::parse(read.body, nullptr, false).value("score", 0.0), 120.0) << "read after the write";
    }
    {
        std::string fifty;
        for (int i = 0; i < 50; ++i) fifty += Get(i % 2 ? kTop : "/healthz");
        RawClient client(port);
        client.Send(fifty);
        for (int i = 0; i < 50; ++i) {
            const auto reply = client.Next();
            ASSERT_EQ(reply.status, 200) << "reply " << i;
            EXPECT_EQ(reply.body.find("documents") != std::string::npos, i % 2 == 1) << "reply " << i << " out of order";
        }
    }
    {
        // A request that asks to close: its reply says so, and the connection ends there.
        RawClient client(port);
        client.Send(Get("/healthz", "Connection: close\r\n") + Get(kTop));
        const auto first = client.Next();
        EXPECT_EQ(first.status, 200);
        EXPECT_TRUE(first.closes);
        EXPECT_TRUE(client.ClosedWithin(5s));
        EXPECT_EQ(client.Next(100ms).status, 0);
    }
}

TEST(HostileClientTest, AmbiguousFramingIsRefusedAndNothingIsWritten) {
    Service service;
    const int port = service.running.Port();
    const std::string doc = Doc(200);
    const std::string length = std::to_string(doc.size());
    struct Case {
        const char* what;
        std::string request;
    };
    const Case cases[] = {
        {"two different Content-Length", Put(kDocument, service.token, "Content-Length: " + length + "\r\nContent-Length: 5\r\n", doc)},
        {"Content-Length with Transfer-Encoding",
         Put(kDocument, service.token, "Content-Length: " + length + "\r\nTransfer-Encoding: chunked\r\n", doc)},
        {"a header line without a colon", Put(kDocument, service.token, "Content-Length: " + length + "\r\nX-Broken\r\n", doc)},
        {"a header name with space before its colon",
         Put(kDocument, service.token, "Content-Length : " + length + "\r\n", doc)},
    };
    for (const Case& c : cases) {
        RawClient client(port);
        client.Send(c.request);
        const auto reply = client.Next();
        EXPECT_EQ(reply.status, 400) << c.what;
        EXPECT_EQ(Code(reply), "bad_request") << c.what;
        EXPECT_TRUE(reply.closes) << c.what;
        EXPECT_TRUE(client.ClosedWithin(5s)) << c.what;
    }
    EXPECT_EQ(service.Stored(), -1);
}

TEST(HostileClientTest, ARefusalFloodFromOneAddressWritesOneLineAndASum) {
    server::ServiceOptions options = Service::Defaults();
    options.registrationsPerMinute = 1;
    Service service(options);  // its own registration used the one allowed
    auto client = service.running.Client();
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);  // or each request waits for a delayed ACK
    for (int i = 0; i < 300; ++i) {
        auto res = client.Post("/v1/devices", json{{"device", "flood-" + std::to_string(i)}}.dump(), "application/json");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 429);
    }
    EXPECT_EQ(service.running.Log().size(), 1u);
    service.running.Stop();
    const auto log = service.running.Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].rfind("refused 299 more requests from 127.0.0.1 in the last minute (299 x 429)", 0), 0u) << log[1];
}

}  // namespace
