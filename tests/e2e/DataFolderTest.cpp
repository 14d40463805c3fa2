// Where the game keeps a player's data when no --data-dir is given: the per-user folder
// named after its maker and itself. A different folder would strand every player's saves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(DataFolderTest, WithoutADataDirTheGameUsesTheUsersQuorvelCognifluxFolder) {
    const fs::path home = fs::temp_directory_path() / ("cogniflux_data_home_" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::create_directories(home);
    const std::string command = "XDG_DATA_HOME='" + home.string() + "' SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy '" +
                                COGNIFLUX_BINARY + "' --prefs 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    const fs::path folder = home / "Quorvel" / "Cogniflux";
    EXPECT_NE(out.find("saved in " + folder.string() + " yet"), std::string::npos) << out;
    EXPECT_TRUE(fs::is_directory(folder));
    std::error_code ignored;
    fs::remove_all(home, ignored);
}

}  // namespace
