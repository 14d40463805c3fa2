/*
 * Feeds argument lists to app::ParseCommandLine and checks both outcomes: a refused line gives no
 * value and a reason, an accepted one gives the values typed. Temporary folders supply real paths,
 * so the path options meet a file, a folder and a name that does not exist. The last test takes
 * the number of games from the build and holds the parser, its error text and the usage text to
 * it.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/platform/TempFolder.h"

namespace {

std::optional<app::CommandLine> Parse(std::vector<std::string> args, std::string& error) {
    // The first entry stands for the program's name, so the arguments of a case begin at index 1.
    std::vector<const char*> argv = {"cogniflux"};
    // The pointers borrow from args, which is a copy owned by this call and outlives the parsing.
    for (const auto& a : args) argv.push_back(a.c_str());
    return app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(CommandLineTest, NonsenseIsRefusedWithAReason) {
    enginetest::TempFolder folder;
    const std::string dir = folder.Path().string();
    const std::string file = folder.File("plain.txt");
    enginetest::TempFolder::Write(file, "wait 1\n");
    const std::string missing = folder.File("missing");
    // Each row is a whole command line. In {"--data-dir", "--headless"} the second flag must not
    // be swallowed as a folder name. A missing data folder is refused together with --prefs or
    // --leaderboard, while the next test accepts one for a plain run.
    const std::vector<std::vector<std::string>> cases = {
        {"--fixed-step", "nan"},      {"--fixed-step", "inf"},   {"--fixed-step", "1e-300"},
        {"--fixed-step", "0"},        {"--fixed-step", "0.5"},   {"--max-seconds", "nan"},
        {"--max-seconds", "-1"},      {"--max-seconds", "1e300"}, {"--autoplay", "nan"},
        {"--autoplay", "1.5"},        {"--data-dir", "--headless"}, {"--data-dir", ""},
        {"--data-dir", file},         {"--leaderboard", ""},     {"--leaderboard"},
        {"--script", dir},            {"--script", missing},     {"--script", ""},
        {"--prefs", "--data-dir", missing}, {"--leaderboard", "leaderboard1", "--data-dir", missing},
        {"--difficulty", "4"},        {"--seed", "-3"},          {"--mode", "--headless"},
        {"--lang", "--headless"},     {"--bogus"},
    };
    for (const auto& args : cases) {
        std::string shown;
        // Brackets make an empty argument visible in a failure, as "[--script] []".
        for (const auto& a : args) shown += "[" + a + "] ";
        // Fresh for each row, so a reason left by an earlier row cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(Parse(args, error).has_value()) << shown;
        EXPECT_FALSE(error.empty()) << shown;
    }
}

TEST(CommandLineTest, SensibleValuesAreTaken) {
    enginetest::TempFolder folder;
    const std::string script = folder.File("s.txt");
    enginetest::TempFolder::Write(script, "quit\n");
    std::string error;
    auto cl = Parse({"--data-dir", folder.Path().string(), "--fixed-step", "0.05", "--max-seconds", "600",
                     "--autoplay", "0.8", "--script", script, "--prefs"},
                    error);
    ASSERT_TRUE(cl.has_value()) << error;
    EXPECT_EQ(cl->fixedStep, 0.05);
    EXPECT_EQ(cl->maxSeconds, 600);
    EXPECT_FLOAT_EQ(cl->accuracy, 0.8f);
    EXPECT_EQ(cl->script, script);
    // A folder the game is to make may be missing when the game itself runs.
    cl = Parse({"--data-dir", folder.File("new"), "--autoplay", "--headless"}, error);
    ASSERT_TRUE(cl.has_value()) << error;
    EXPECT_TRUE(cl->autoplay);
    // --autoplay is followed by a flag here, not a number, so the accuracy is the default of 1.
    EXPECT_EQ(cl->accuracy, 1.0f);
}

TEST(CommandLineTest, TheGameRangesAreTheGamesOfThisBuild) {
    const int games = app::GamesInThisBuild();
    ASSERT_GT(games, 0);
    // Indexes start at 0: with 14 games the last one is 13, and both 14 and -1 must be refused.
    const std::string last = std::to_string(games - 1);
    for (const char* flag : {"--game", "--practice-game"}) {
        SCOPED_TRACE(flag);
        std::string error;
        auto cl = Parse({flag, last}, error);
        ASSERT_TRUE(cl.has_value()) << error;
        EXPECT_EQ(std::string(flag) == "--game" ? cl->game : cl->practiceGame, games - 1);
        for (const std::string& outside : {std::to_string(games), std::string("-1")}) {
            EXPECT_FALSE(Parse({flag, outside}, error).has_value()) << outside;
            EXPECT_EQ(error, std::string(flag) + " must be a game index from 0 to " + last);
        }
    }
    const std::string usage = app::Usage();
    // Matched to the space, so a change to the wording or the column padding of the usage text has
    // to be made here too.
    EXPECT_NE(usage.find("--practice-game K     the game practised with --mode practice (0.." + last + ")"), std::string::npos)
        << usage;
    EXPECT_NE(usage.find("--game K              an IQ test of game K alone (0.." + last + ")"), std::string::npos) << usage;
}

}  // namespace
