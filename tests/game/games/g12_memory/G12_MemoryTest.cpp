// The memory grid on its real template: the marks, the untimed look, taps that count once.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "game/core/GameHelper.h"
#include "game/games/g12_memory/G12_Memory.h"
#include "game/games/g12_memory/G12_MemoryTemplate.h"
#include "game/games/g12_memory/MemoryGrid.h"
#include "game/modes/SurvivalGame.h"
#include "game/modes/TestGame.h"
#include "game/support/GameState.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace {

using game::G12_Memory;
using game::GameHelper;

// Plays the memory grid in a test world, from the look at the marks through the taps to the last
// mark or the time-out. StartGame returns while the look is still on and STOP_GAME is set;
// WaitForPlay steps on until taps count. Cards sorts the card indexes by IsMarked, so a test can
// tap right or wrong cards without knowing the random layout. The last test checks the colour
// comparison behind a mark without a scene.
constexpr float kDt = 0.05f;

class G12_MemoryTest : public gametest::GameTest {
protected:
    // The difficulty and survival settings must be in place before this call. The single step lets
    // the game reach repetition 1, and tests that go on to read the cards without WaitForPlay step
    // once more.
    void StartGame() {
        world.NewScene("G12", [](engine::Scene&) { game::BuildG12_MemoryTemplate(nullptr); });
        modes = gametest::MakeModeStandIns();
        memory = world.scene().FindObjectOfType<G12_Memory>();
        ASSERT_NE(memory, nullptr);
        world.Step(1, kDt);
        ASSERT_EQ(memory->ACTUAL_REPETITION, 1);
    }
    // The limit of 6 seconds has to outlast the whole look, which is still running more than 4
    // seconds after the start.
    void WaitForPlay() { ASSERT_TRUE(world.StepUntil([&] { return !memory->STOP_GAME; }, 6, kDt)); }
    // Returns the indexes in ascending order, either of the marked cards or of the rest. The marks
    // must already be set when it is called.
    std::vector<int> Cards(bool marked) {
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(memory->listaCartas.size()); ++i) {
            if (memory->IsMarked(i) == marked) out.push_back(i);
        }
        return out;
    }
    bool Tap(int i) { return world.Tap(memory->listaCartas[i]); }

    testsupport::World world;
    gametest::ModeStandIns modes;
    G12_Memory* memory = nullptr;
};

TEST_F(G12_MemoryTest, EachDifficultyMarksItsShareOfTheCards) {
    struct Case {
        int dificultad, cards, marked;
    };
    for (Case c : {Case{1, 9, 3}, Case{2, 16, 8}, Case{3, 24, 12}}) {
        SCOPED_TRACE(c.dificultad);
        GameHelper::DIFICULTAD = c.dificultad;
        StartGame();
        world.Step(1, kDt);
        EXPECT_EQ(memory->listaCartas.size(), static_cast<size_t>(c.cards));
        EXPECT_EQ(Cards(true).size(), static_cast<size_t>(c.marked));
        EXPECT_EQ(memory->TIME_PROGRESS_BAR, 20);
    }
}

TEST_F(G12_MemoryTest, TheLookAtTheMarksIsNotTimedAndTakesNoTaps) {
    GameHelper::DIFICULTAD = 1;
    StartGame();
    world.Step(1, kDt);
    const std::vector<int> marked = Cards(true);
    ASSERT_EQ(marked.size(), 3u);
    EXPECT_TRUE(memory->listaCartas[marked[0]]->Find("Image")->activeSelf()) << "the marks show first";

    // Four seconds land in the second half of the look, when the marks are hidden again but play
    // has not begun. A change to the length of either part can break the checks below.
    world.StepSeconds(4.0f, kDt);
    EXPECT_TRUE(memory->STOP_GAME);
    EXPECT_FLOAT_EQ(memory->timeLeft, 20) << "the look is not counted";
    EXPECT_FALSE(memory->listaCartas[marked[0]]->Find("Image")->activeSelf()) << "the marks are hidden by now";
    // The result of the tap is not asserted, as only its lack of effect on the count matters here.
    Tap(marked[0]);
    EXPECT_EQ(memory->ACIERTOS, 0) << "a tap during the look is ignored";
    EXPECT_TRUE(memory->AutoplayMoves(true).empty());

    WaitForPlay();
    // The clock may already have run for a frame or so when the wait ends, hence a leeway of two
    // frames, 0.1 s.
    EXPECT_NEAR(memory->timeLeft, 20, 2 * kDt);
}

TEST_F(G12_MemoryTest, EveryTappedCardCountsOnceAndTheLastMarkScores) {
    GameHelper::DIFICULTAD = 1;
    StartGame();
    WaitForPlay();
    const std::vector<int> marked = Cards(true);
    const std::vector<int> plain = Cards(false);

    ASSERT_TRUE(Tap(marked[0]));
    EXPECT_EQ(memory->ACIERTOS, 1);
    EXPECT_FALSE(memory->STOP_GAME);
    EXPECT_FALSE(memory->listaCartas[marked[0]]->GetComponent<engine::Button>()->interactable());
    // This tap goes to a disabled button, so its result is left unchecked and the count must stay
    // at 1.
    Tap(marked[0]);
    EXPECT_EQ(memory->ACIERTOS, 1) << "a found card is disabled";

    const float before = memory->timeLeft;
    ASSERT_TRUE(Tap(plain[0]));
    // The comparison is this tight because no game time passes between reading the clock and the
    // tap: 19.95 s would become 14.95 s.
    EXPECT_FLOAT_EQ(memory->timeLeft, before - 5);
    EXPECT_FALSE(memory->listaCartas[plain[0]]->GetComponent<engine::Button>()->interactable());
    Tap(plain[0]);
    EXPECT_FLOAT_EQ(memory->timeLeft, before - 5) << "a wrong card costs once";

    ASSERT_TRUE(Tap(marked[1]));
    EXPECT_EQ(game::TestGame::SCORE, 0) << "no points before the last mark";
    ASSERT_TRUE(Tap(marked[2]));
    EXPECT_TRUE(memory->STOP_GAME);
    EXPECT_GT(game::TestGame::SCORE, 0.5f);
    EXPECT_LE(game::TestGame::SCORE, 1.5f);
}

TEST_F(G12_MemoryTest, FourWrongTapsAtEasyUseUpTheTimeAndTheGameGoesOn) {
    GameHelper::DIFICULTAD = 1;
    StartGame();
    WaitForPlay();
    const std::vector<int> plain = Cards(false);
    // Four taps at 5 s each take 20 s, the whole bar. Easy has 9 cards and 3 marks, so there are
    // six plain cards to pick from.
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(Tap(plain[k]));
    EXPECT_LE(memory->timeLeft, 0);
    // The taps only lower the clock. The time-out is noticed when the game next updates, so one
    // frame has to pass.
    world.Step(1, kDt);
    EXPECT_TRUE(memory->STOP_GAME) << "the grid times out at the next frame";
    ASSERT_TRUE(world.StepUntil([&] { return memory->ACTUAL_REPETITION == 2; }, 3, kDt));
    EXPECT_EQ(game::TestGame::SCORE, 0);
}

TEST_F(G12_MemoryTest, ATimeOutInSurvivalGoesOnToTheNextGridAndThenTheNextGame) {
    GameHelper::SURVIVOR = true;
    StartGame();
    WaitForPlay();
    // No card is tapped, so the full 20 s bar must run out; the limit of 25 leaves room for the
    // change to the next grid.
    ASSERT_TRUE(world.StepUntil([&] { return memory->ACTUAL_REPETITION == 2; }, 25, kDt));
    // The first time-out must reach no mode at all: it neither finishes the survival run nor moves
    // on to another game.
    EXPECT_EQ(modes.Called(), "");
    WaitForPlay();
    ASSERT_TRUE(world.StepUntil([&] { return !modes.Called().empty(); }, 25, kDt));
    EXPECT_EQ(modes.Called(), "SurvivalGame.NextGame");
}

TEST(MemoryGridTest, AMarkCountsWhenItIsTheMarkColourWithinRoundingOnly) {
    const engine::Color selected = engine::Color::Hex(0xFF9F43);
    EXPECT_TRUE(game::MemoryGrid::IsMarkColour(selected, selected));
    EXPECT_TRUE(game::MemoryGrid::IsMarkColour({selected.r + 1e-6f, selected.g, selected.b, 1}, selected));
    EXPECT_FALSE(game::MemoryGrid::IsMarkColour(engine::Color::White(), selected));
    // The mark colour has red 255, so this differs by 1/255, about 0.004. The tolerance must
    // therefore lie between the 0.000001 accepted above and that.
    EXPECT_FALSE(game::MemoryGrid::IsMarkColour(engine::Color::RGBA8(254, 159, 67), selected)) << "one step of 255 is another colour";
    // Alpha is compared as well, so a half-transparent mark colour does not count.
    EXPECT_FALSE(game::MemoryGrid::IsMarkColour(selected.WithAlpha(0.5f), selected));
}

}  // namespace
