// Quitting right after a save: the online write that is still on its way is waited for,
// for a bounded time, instead of being dropped with the database.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/TempFolder.h"
#include "services/leaderboard/DocumentDatabase.h"
#include "services/leaderboard/EmbeddedLeaderboardBackend.h"
#include "services/leaderboard/LeaderboardStore.h"

namespace {

TEST(QuitTest, ASaveMadeInTheLastFrameReachesTheOnlineTable) {
    enginetest::TempFolder folder;
    engine::MainThread::BindToCurrentThread();
    engine::MainThread::Clear();
    engine::Log::SetQuiet(true);
    const std::string file = folder.File("leaderboard.sqlite");
    services::DocumentDatabase::Configure(std::make_unique<services::EmbeddedLeaderboardBackend>(file));
    {
        services::LeaderboardStore store;
        store.SaveBest("leaderboard2", "device-1", "Ana", 42.5f, {});
    }  // the screen is gone in the same frame
    EXPECT_GT(services::LeaderboardStore::PendingSaves(), 0);
    // The game waits 2 s; a loaded machine running the sanitizer build may need longer to
    // create the database and sync it, and what is tested is that the wait drains the save.
    EXPECT_TRUE(app::WaitForLeaderboardSaves(30.0));
    EXPECT_EQ(services::LeaderboardStore::PendingSaves(), 0);
    services::DocumentDatabase::Configure(nullptr);

    // Read back from the file, as the next start would.
    services::DocumentDatabase::Configure(std::make_unique<services::EmbeddedLeaderboardBackend>(file));
    auto task = services::DocumentDatabase::DefaultInstance().Collection("leaderboard2").Document("device-1").GetSnapshotAsync();
    for (int i = 0; i < 30000 && !task.IsCompleted(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(task.IsCompleted());
    ASSERT_TRUE(task.IsSuccessful()) << task.Error();
    EXPECT_TRUE(task.Result().exists);
    EXPECT_EQ(task.Result().fields.at("name").ToString(), "Ana");
    services::DocumentDatabase::Configure(nullptr);
    engine::MainThread::Clear();
    engine::Log::SetQuiet(false);
}

}  // namespace
