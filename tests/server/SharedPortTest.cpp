// One port, one service: a second service process cannot listen on a port that one
// already serves, unless both ask to share it, and then only over one database.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include "server/ServiceFixture.h"
#include "server/ServiceProcess.h"

namespace {

using servertest::StartServiceBinary;

std::string On(int port) { return "127.0.0.1:" + std::to_string(port); }

bool Healthy(int port) {
    httplib::Client client("127.0.0.1", port);
    auto res = client.Get("/healthz");
    return res && res->status == 200;
}

void Finish(const servertest::ServiceProcess& service) {
    if (service.pid <= 0) return;
    ::kill(service.pid, SIGTERM);
    servertest::WaitExit(service.pid);
}

TEST(SharedPortTest, ASecondServiceOnTheSamePortRefusesToStart) {
    servertest::ScratchDir first, second;
    const auto serving = StartServiceBinary(first.Path().string());
    ASSERT_GT(serving.port, 0);
    for (const auto& dir : {&first, &second}) {
        const auto again = StartServiceBinary(dir->Path().string(), {"--listen", On(serving.port)});
        EXPECT_EQ(again.port, 0) << "a second service listens on the port";
        EXPECT_EQ(servertest::WaitExit(again.pid), 1);
    }
    // Asking to share does not get past a service that did not.
    const auto sharing = StartServiceBinary(first.Path().string(), {"--listen", On(serving.port), "--share-port"});
    EXPECT_EQ(sharing.port, 0);
    EXPECT_EQ(servertest::WaitExit(sharing.pid), 1);
    EXPECT_TRUE(Healthy(serving.port));
    Finish(serving);
}

TEST(SharedPortTest, ServicesThatShareAPortMustShareTheDatabase) {
    servertest::ScratchDir shared, other;
    const auto first = StartServiceBinary(shared.Path().string(), {"--share-port"});
    ASSERT_GT(first.port, 0);
    const auto second = StartServiceBinary(shared.Path().string(), {"--listen", On(first.port), "--share-port"});
    EXPECT_EQ(second.port, first.port) << "a second service on the same database may share the port";
    const auto stranger = StartServiceBinary(other.Path().string(), {"--listen", On(first.port), "--share-port"});
    EXPECT_EQ(stranger.port, 0) << "a service on another database joined the port";
    EXPECT_EQ(servertest::WaitExit(stranger.pid), 1);
    const auto unshared = StartServiceBinary(shared.Path().string(), {"--listen", On(first.port)});
    EXPECT_EQ(unshared.port, 0) << "a service that did not ask to share joined the port";
    EXPECT_EQ(servertest::WaitExit(unshared.pid), 1);
    EXPECT_TRUE(Healthy(first.port));
    Finish(first);
    // The second serves on, and still keeps a stranger out.
    EXPECT_TRUE(Healthy(first.port));
    const auto strangerLater = StartServiceBinary(other.Path().string(), {"--listen", On(first.port), "--share-port"});
    EXPECT_EQ(strangerLater.port, 0);
    EXPECT_EQ(servertest::WaitExit(strangerLater.pid), 1);
    Finish(second);
}

}  // namespace
