/*
 * Checks the log's file output and its text cleaning. A file that would pass its byte limit is
 * moved to the same name with ".1" and a new one is begun, so at most two files remain. The log is
 * static and shared by the whole test program, so the test closes the file and turns quiet off
 * again.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/TempFolder.h"

namespace {

using engine::Log;

TEST(LogTest, TheFileStaysUnderItsLimitWithOneOlderFileBeside) {
    enginetest::TempFolder folder;
    const std::string path = folder.File("cogniflux.log");
    Log::SetQuiet(true);
    Log::OpenFile(path, 1000);
    for (int i = 0; i < 200; ++i) Log::Info("line " + std::to_string(i) + " " + std::string(40, 'x'));
    Log::CloseFile();
    // A restart over a file at its limit starts a fresh one.
    std::ofstream(path, std::ios::app) << std::string(1000 - std::filesystem::file_size(path), '.');
    Log::OpenFile(path, 1000);
    Log::Info("after the restart");
    Log::CloseFile();
    Log::SetQuiet(false);

    namespace fs = std::filesystem;
    ASSERT_TRUE(fs::exists(path + ".1"));
    EXPECT_LE(fs::file_size(path), 1000u);
    EXPECT_LE(fs::file_size(path + ".1"), 1000u);
    EXPECT_FALSE(fs::exists(path + ".2"));
    const std::string older = enginetest::TempFolder::Read(path + ".1");
    EXPECT_NE(older.find("line 199 "), std::string::npos) << "the newest lines before the restart are kept";
    EXPECT_EQ(older.find("line 0 "), std::string::npos);
    EXPECT_EQ(enginetest::TempFolder::Read(path), "after the restart\n");
}

TEST(LogTest, PrintableKeepsOneLineAndWholeCharacters) {
    EXPECT_EQ(Log::Printable("a\nb\tc\x7f"), "a?b?c?");
    EXPECT_EQ(Log::Printable("abcdef", 3), "abc...");
    // "é" is two bytes: a cut inside it backs up to before it.
    EXPECT_EQ(Log::Printable("ab\xc3\xa9z", 3), "ab...");
    EXPECT_EQ(Log::Printable("short", 200), "short");
}

}  // namespace
