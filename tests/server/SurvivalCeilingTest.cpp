// The service's survival ceiling against the game this build makes. The two share no
// code: the service knows only how many game folders the build counted. Here the game's
// side is measured: the games the app registers and the rounds each plays in survival.
#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "game/support/GameContract.h"
#include "game/support/GameTest.h"
#include "server/AccessRules.h"
#include "server/GameFolders.h"

namespace {

class SurvivalCeilingTest : public gametest::GameTest {};

TEST_F(SurvivalCeilingTest, TheBuildCountsAFolderForEveryGameTheAppRegisters) {
    EXPECT_EQ(server::kGameFolders, app::GamesInThisBuild());
    EXPECT_EQ(server::kGameFolders, static_cast<int>(gametest::GamesOfTheBinary().size()));
}

TEST_F(SurvivalCeilingTest, IsTheMostASurvivalRunOfTheseGamesCanScore) {
    // A run plays every game once, an extra life only skips one; a solved round is worth
    // at most 1.5 points and the score is eight times their sum.
    int rounds = 0;
    for (int k : gametest::GamesOfTheBinary()) {
        gametest::GameContract contract(k);
        const int played = contract.SurvivalRepetitions();
        EXPECT_GT(played, 0) << "game " << k;
        rounds += played;
    }
    const double most = rounds * 1.5 * 8;
    for (const char* collection : {"leaderboardSurvivor1", "leaderboardSurvivor2", "leaderboardSurvivor3"}) {
        SCOPED_TRACE(collection);
        ASSERT_TRUE(server::MaxScoreFor(collection).has_value());
        EXPECT_EQ(*server::MaxScoreFor(collection), most);
    }
}

}  // namespace
