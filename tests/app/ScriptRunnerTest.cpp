/*
 * Checks the script runner at two levels: single lines through the static parser, then whole
 * scripts through a component in a test world. ParseLine separates a bad line, which gives no
 * value and a reason, from a line with nothing to do, which gives a command with an empty name.
 */
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/World.h"

namespace {

using app::ScriptRunner;

TEST(ScriptRunnerTest, MalformedLinesAreRefusedWithAReason) {
    // 1e400 overflows a double, while 1e300 fits and is still refused as a wait. "2x" starts with
    // a number but has a tail.
    const std::vector<std::string> bad = {
        "wait", "wait nan", "wait inf", "wait -1", "wait 1e400", "wait 1e300", "wait 2x", "tap 1",
        "tap nan 2", "tap 1e30 0", "drag 0 0 1 1 -1", "drag 0 0 1", "click", "key", "screenshot",
        "expect-text", "launch rockets", std::string(5000, 'a'),
    };
    for (const auto& line : bad) {
        std::string error;
        EXPECT_FALSE(ScriptRunner::ParseLine(line, error).has_value()) << line.substr(0, 40);
        EXPECT_FALSE(error.empty()) << line.substr(0, 40);
    }
}

TEST(ScriptRunnerTest, WellFormedLinesParseToTheirParts) {
    std::string error;
    auto c = ScriptRunner::ParseLine("drag 10 20.5 30 40 0.25", error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->name, "drag");
    // These five values are exact in binary, so comparing doubles for equality holds.
    EXPECT_EQ(c->numbers, (std::vector<double>{10, 20.5, 30, 40, 0.25}));
    c = ScriptRunner::ParseLine("expect-text Canvas/txt Hello  world", error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->path, "Canvas/txt");
    // Both spaces survive: the text is the rest of the line, not words joined again.
    EXPECT_EQ(c->text, "Hello  world");
    for (const char* skipped : {"", "   ", "# a comment", "#wait x"}) {
        c = ScriptRunner::ParseLine(skipped, error);
        ASSERT_TRUE(c) << skipped;
        EXPECT_EQ(c->name, "");
    }
    EXPECT_TRUE(ScriptRunner::ParseLine("type", error)) << "typing nothing is allowed";
}

TEST(ScriptRunnerTest, AScriptWithoutWaitsRunsABoundedNumberOfCommandsPerFrame) {
    testsupport::World world;
    world.NewScene();
    auto* runner = engine::GameObject::Create("Script", world.scene().root())->AddComponent<ScriptRunner>();
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "tap 5 5\n";
    ASSERT_TRUE(runner->LoadText(text, "test"));
    world.Step();
    // The cap keeps a script without waits from running whole in one frame; the position counts
    // the commands done.
    EXPECT_EQ(runner->position(), static_cast<std::size_t>(ScriptRunner::kCommandsPerFrame));
    world.Step(4);
    EXPECT_EQ(runner->position(), 1000u);
}

TEST(ScriptRunnerTest, AFolderOrAFileWithABadLineIsNotAScript) {
    testsupport::World world;
    world.NewScene();
    auto* runner = engine::GameObject::Create("Script", world.scene().root())->AddComponent<ScriptRunner>();
    // This path exists, so it is refused for being a folder, not for being missing.
    EXPECT_FALSE(runner->Load(std::filesystem::temp_directory_path().string()));
    // The first line is valid; one bad line later on refuses the whole script.
    EXPECT_FALSE(runner->LoadText("wait 1\nfly away\n", "test"));
}

}  // namespace
