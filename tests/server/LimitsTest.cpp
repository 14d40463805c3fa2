// The write limits, and the service binary's own life: health, refusing a bad command
// line, and SIGTERM ending it with status 0.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "server/RateLimiter.h"
#include "server/ServiceFixture.h"
#include "server/ServiceProcess.h"

namespace {

using nlohmann::json;

// Checks the limits at three levels: the rate limiter alone, a service inside the test process,
// and the service binary as a child process. The limiter test passes in its own time points, so it
// needs no waiting. The service tests run on SQLite in a scratch folder and judge by HTTP status,
// including one that stops the service while a request is running. The binary tests rely on the
// child's reported port and its exit status.
TEST(RateLimiterTest, AllowsABurstThenRefillsAtTheRate) {
    server::RateLimiter limiter(6);  // one every 10 s
    const auto start = server::RateLimiter::Clock::now();
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(limiter.Allow("k", start)) << i;
    EXPECT_FALSE(limiter.Allow("k", start));
    EXPECT_TRUE(limiter.Allow("other", start)) << "keys are counted apart";
    // 9 s at one per 10 s refills 0.9 of a call, which is not enough.
    EXPECT_FALSE(limiter.Allow("k", start + std::chrono::seconds(9)));
    // 1.1 calls have refilled by now: this one takes 1 and leaves 0.1, so a second later there is
    // 0.2 and the next is refused. It also shows that the refusal at 9 s cost nothing.
    EXPECT_TRUE(limiter.Allow("k", start + std::chrono::seconds(11)));
    EXPECT_FALSE(limiter.Allow("k", start + std::chrono::seconds(12)));
    // Long idle: a full burst again, never more.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(limiter.Allow("k", start + std::chrono::hours(1))) << i;
    EXPECT_FALSE(limiter.Allow("k", start + std::chrono::hours(1)));
    // A rate of 0 means no limit.
    server::RateLimiter off(0);
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(off.Allow("k", start));
}

TEST(ServiceLimitsTest, WritesBeyondTheRateGet429PerDeviceAndPerAddress) {
    servertest::ScratchDir dir;
    std::string skip;
    server::ServiceOptions options;
    options.writesPerMinute = 3;
    servertest::RunningService service(servertest::MakeStorage("sqlite", dir, skip), options);
    auto client = service.Client();
    std::map<std::string, std::string> tokens;
    for (const char* device : {"a", "b"}) {
        auto res = client.Post("/v1/devices", json{{"device", device}}.dump(), "application/json");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 201);
        tokens[device] = json::parse(res->body).at("token");
    }
    auto put = [&](const std::string& device, double score) {
        auto res = client.Put(("/v1/collections/leaderboard2/documents/" + device).c_str(),
                              {{"Authorization", "Bearer " + tokens[device]}},
                              json{{"name", "N"}, {"score", score}}.dump(), "application/json");
        // -1 stands for no reply, which cannot be mistaken for an HTTP status.
        return res ? res->status : -1;
    };
    EXPECT_EQ(put("a", 1), 200);
    EXPECT_EQ(put("a", 2), 200);
    EXPECT_EQ(put("a", 3), 200);
    EXPECT_EQ(put("a", 4), 429);
    // Device b has written nothing yet; a's three writes came from the same address and used up
    // its 3.
    EXPECT_EQ(put("b", 5), 429) << "the address has used its writes too";
    // The refused write stored nothing; reads are not limited.
    for (int i = 0; i < 20; ++i) {
        auto res = client.Get("/v1/collections/leaderboard2/documents/a");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
        // 3 and not the refused 4; the 20 reads are far over the 3 per minute allowed for writes.
        EXPECT_EQ(json::parse(res->body).at("score"), 3.0);
    }
}

TEST(ServiceLimitsTest, BehindATrustedProxyEachForwardedClientHasItsOwnLimit) {
    servertest::ScratchDir dir;
    std::string skip;
    server::ServiceOptions options;
    options.registrationsPerMinute = 1;
    // X-Forwarded-For is taken into account because the test's own connection comes from this
    // address; the limit of 1 then applies to the forwarded address.
    options.trustedProxy = "127.0.0.1";
    servertest::RunningService service(servertest::MakeStorage("sqlite", dir, skip), options);
    auto client = service.Client();
    auto registerAs = [&](const std::string& device, const std::string& forwardedFor) {
        auto res = client.Post("/v1/devices", {{"X-Forwarded-For", forwardedFor}}, json{{"device", device}}.dump(),
                               "application/json");
        return res ? res->status : -1;
    };
    EXPECT_EQ(registerAs("a", "198.51.100.7"), 201);
    EXPECT_EQ(registerAs("b", "203.0.113.9"), 201) << "another client behind the same proxy";
    EXPECT_EQ(registerAs("c", "203.0.113.9"), 429);
    EXPECT_EQ(registerAs("d", "198.51.100.99, 203.0.113.9"), 429) << "only the proxy's own entry counts";
}

// A storage whose top-ten query takes a while, to hold a request in flight.
class SlowStorage : public server::SqliteStorage {
public:
    using SqliteStorage::SqliteStorage;
    // Set on a server thread and polled by the test, hence atomic.
    std::atomic<bool> entered{false};
    server::StorageStatus Top(const std::string& collection, int limit, std::vector<server::StoredDocument>& out,
                              std::string& error) override {
        // Set before the sleep, so that the test has about 500 ms in which to call Stop while the
        // request is still running.
        entered = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return SqliteStorage::Top(collection, limit, out, error);
    }
};

TEST(ServiceLimitsTest, StopFinishesTheRequestInFlight) {
    servertest::ScratchDir dir;
    auto storage = std::make_unique<SlowStorage>((dir.Path() / "slow.sqlite").string(), 2);
    // Taken before the move below gives the storage to the service; usable as long as the service
    // holds it.
    SlowStorage* slow = storage.get();
    servertest::RunningService service(std::move(storage), server::ServiceOptions{});
    auto client = service.Client();
    int status = -1;  // -1: no reply at all
    std::thread reader([&] {
        if (auto reply = client.Get("/v1/collections/leaderboard2/top")) status = reply->status;
    });
    while (!slow->entered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    service.Stop();  // returns once the server has wound down
    // status is written on the reader thread, so it is read after the join.
    reader.join();
    EXPECT_EQ(status, 200) << "the request in flight was cut off";
    EXPECT_FALSE(service.Client().Get("/healthz")) << "nothing is served after the stop";
}

TEST(ServiceBinaryTest, ServesHealthAndExitsZeroOnSigterm) {
    servertest::ScratchDir dir;
    servertest::ServiceProcess child = servertest::StartServiceBinary(dir.Path().string());
    ASSERT_GT(child.pid, 0);
    ASSERT_GT(child.port, 0) << "the service did not say where it listens";
    httplib::Client client("127.0.0.1", child.port);
    auto health = client.Get("/healthz");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    EXPECT_EQ(json::parse(health->body).at("status"), "ok");
    // A keep-alive connection stays open across the signal; the service still stops.
    ASSERT_EQ(::kill(child.pid, SIGTERM), 0);
    EXPECT_EQ(servertest::WaitExit(child.pid), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "leaderboard-service.sqlite"));
}

TEST(ServiceBinaryTest, RefusesABadCommandLine) {
    servertest::ScratchDir dir;
    // A malformed address, a number out of range and an unknown option: each has to end the
    // process before it listens.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--listen", "nowhere"},
                                         std::vector<std::string>{"--workers", "0"},
                                         std::vector<std::string>{"--frobnicate"}}) {
        servertest::ServiceProcess child = servertest::StartServiceBinary(dir.Path().string(), bad);
        ASSERT_GT(child.pid, 0);
        EXPECT_EQ(child.port, 0);
        // 2 marks a bad command line, apart from the 0 of an ordinary stop.
        EXPECT_EQ(servertest::WaitExit(child.pid), 2) << bad[0];
    }
}

}  // namespace
