// The answer signal: the mini-game base raises it once for every answer it takes, right
// or wrong, and never for a press it ignores; a listener may forget itself or another
// while it is told.
#include "game/core/AnswerSignal.h"

#include <gtest/gtest.h>

#include <string>

#include "game/support/FakeMiniGame.h"
#include "game/support/GameTest.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using game::AnswerSignal;

class AnswerSignalTest : public gametest::GameTest {
protected:
    void TearDown() override {
        for (int t : tickets) AnswerSignal::Forget(t);
        GameTest::TearDown();
    }
    std::vector<int> tickets;
};

TEST_F(AnswerSignalTest, TheAnswerPathRaisesItForEachAnswerItTakes) {
    testsupport::World world;
    world.NewScene("Fake");
    // The mode the base hands a solved game to.
    const gametest::ModeStandIns modes = gametest::MakeModeStandIns();
    (void)modes;
    gametest::FakeMiniGame* fake = gametest::MakeFakeGame(nullptr);
    world.Step(2);
    ASSERT_TRUE(fake->AcceptsInput());

    std::string heard;
    tickets.push_back(AnswerSignal::Listen([&](bool right) { heard += right ? 'R' : 'W'; }));
    fake->Answer(false);
    fake->Answer(true);  // solves the repetition: the game stops taking answers
    fake->Answer(false);
    EXPECT_EQ(heard, "WR") << "a press while the game is stopped is no answer";
}

TEST_F(AnswerSignalTest, AListenerForgottenWhileTheSignalIsRaisedIsNotCalled) {
    std::string heard;
    int second = 0;
    const int first = AnswerSignal::Listen([&](bool) {
        heard += '1';
        AnswerSignal::Forget(second);
    });
    second = AnswerSignal::Listen([&](bool) { heard += '2'; });
    const int third = AnswerSignal::Listen([&](bool) { heard += '3'; });
    tickets = {first, second, third};
    const size_t before = AnswerSignal::ListenerCount();
    AnswerSignal::Raise(true);
    EXPECT_EQ(heard, "13");
    EXPECT_EQ(AnswerSignal::ListenerCount(), before - 1);
    AnswerSignal::Forget(first);
    AnswerSignal::Raise(false);
    EXPECT_EQ(heard, "133");
}

}  // namespace
