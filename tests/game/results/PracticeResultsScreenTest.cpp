// The practice results layer on its own: the slots and marks it shows for the marks of
// the game just played, and its exit button.
#include "game/results/PracticeResultsScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Sequence.h"
#include "game/core/GameHelper.h"
#include "game/core/UiKit.h"
#include "game/support/GameTest.h"
#include "services/ads/AdsSdk.h"
#include "services/ads/AdsService.h"
#include "support/World.h"

namespace {

using engine::GameObject;
using game::GameHelper;
using game::PracticeResultsScreen;

constexpr float kDt = 0.05f;

class PracticeResultsScreenTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        services::AdsSdk::Configure({});
        services::AdsService::Reset();
        world.NewScene("Practice", [this](engine::Scene&) {
            layer = game::BuildPracticeResultsLayer(game::ui::Fill(nullptr, "Canvas"));
            layer->SetActive(false);
        });
        resultsScreen = layer->GetComponent<PracticeResultsScreen>();
    }
    void TearDown() override {
        world.NewScene("Empty");
        services::AdsService::Reset();
        GameTest::TearDown();
    }

    // Opens the layer for n repetitions with these marks (1 solved).
    void Show(int n, const std::vector<int>& marks) {
        GameHelper::practiceRounds = n;
        GameHelper::practiceRoundsSolved.fill(0);
        for (size_t i = 0; i < marks.size() && i < 10; ++i) GameHelper::practiceRoundsSolved[i] = marks[i];
        layer->SetActive(true);
    }
    // Slot k (1..10): "" hidden, "-" shown without a mark, "ok", "mal" (or "both").
    std::string Slot(int k) const {
        GameObject* slot = resultsScreen->marksRow->Find("Obj" + std::to_string(k));
        if (!slot->activeSelf()) return "";
        bool ok = slot->Find("ok")->activeSelf(), mal = slot->Find("mal")->activeSelf();
        return ok && mal ? "both" : ok ? "ok" : mal ? "mal" : "-";
    }
    std::vector<std::string> Slots() const {
        std::vector<std::string> out;
        for (int k = 1; k <= 10; ++k) out.push_back(Slot(k));
        return out;
    }

    testsupport::World world;
    GameObject* layer = nullptr;
    PracticeResultsScreen* resultsScreen = nullptr;
};

TEST_F(PracticeResultsScreenTest, ShowsOneSlotAndOneMarkPerRepetitionAndNothingBeyond) {
    using S = std::vector<std::string>;
    struct Case {
        int n;
        std::vector<int> marks;
        S shown;
    };
    const Case cases[] = {
        {1, {1, 1, 1}, {"ok", "", "", "", "", "", "", "", "", ""}},
        {1, {0}, {"mal", "", "", "", "", "", "", "", "", ""}},
        {6, {1, 0, 0, 1, 0, 1, 1, 1}, {"ok", "mal", "mal", "ok", "mal", "ok", "", "", "", ""}},
        {10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {"mal", "mal", "mal", "mal", "mal", "mal", "mal", "mal", "mal", "ok"}},
        {12, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, S(10, "ok")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("n = " + std::to_string(c.n));
        // Reopened over what the previous case left: every slot and mark starts hidden.
        Show(c.n, c.marks);
        EXPECT_EQ(Slots(), S(10, ""));
        world.StepSeconds(10, kDt);
        EXPECT_EQ(Slots(), c.shown);
        layer->SetActive(false);
    }
}

TEST_F(PracticeResultsScreenTest, SlotsComeFirstThenOneMarkEveryHalfSecondAndTheExitAt5Point5) {
    // Fine frames: every wait of the two sequences ends up to a frame late.
    constexpr float dt = 0.005f;
    Show(6, {1, 1, 1, 1, 1, 1});
    world.StepSeconds(0.4f, dt);
    EXPECT_EQ(Slots()[0], "");
    world.StepSeconds(2.2f, dt);  // 2.6 s
    EXPECT_EQ(Slots(), (std::vector<std::string>{"-", "-", "-", "-", "-", "-", "", "", "", ""}));
    EXPECT_FALSE(resultsScreen->openingBanner->activeSelf());
    world.StepSeconds(0.3f, dt);  // 2.9 s: the first mark
    EXPECT_EQ(Slots()[0], "ok");
    EXPECT_EQ(Slots()[1], "-");
    world.StepSeconds(2.55f, dt);  // 5.45 s
    EXPECT_EQ(Slots()[5], "ok");
    EXPECT_FALSE(resultsScreen->exitButton->activeSelf());
    world.StepSeconds(0.1f, dt);
    EXPECT_TRUE(resultsScreen->exitButton->activeSelf());
}

TEST_F(PracticeResultsScreenTest, ExitHidesTheLayerWhateverTheMarksHaveReached) {
    // Ten marks take until about 8.8 s; the exit is there at 5.5 s.
    Show(10, std::vector<int>(10, 1));
    ASSERT_TRUE(world.StepUntil([&] { return resultsScreen->exitButton->activeSelf(); }, 6, kDt));
    ASSERT_EQ(Slots()[9], "-") << "the marks must still be coming for this case";
    ASSERT_TRUE(world.Tap(resultsScreen->exitButton));
    EXPECT_FALSE(layer->activeSelf());
    EXPECT_EQ(engine::Sequences::RunningCount(resultsScreen), 0);
    world.StepSeconds(5, kDt);
    EXPECT_FALSE(layer->activeSelf());
    EXPECT_EQ(Slots()[9], "-") << "the marks stopped with the layer";
}

}  // namespace
