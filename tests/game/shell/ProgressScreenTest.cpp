// The progress figures from the history (the last fifty, the best wherever it is, the
// average of the last ten, the solve rate per game) and the screen that draws them: its
// tabs, a chart whose time runs the reading direction, the Skills tab, and the best
// score's world place, asked at most once a day.
#include "game/shell/ProgressScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/Text.h"
#include "game/scores/DailyTest.h"
#include "game/scores/OnlineLeaderboard.h"
#include "game/shell/SkillsPanel.h"
#include "game/shell/WorldRank.h"
#include "services/leaderboard/DocumentDatabase.h"
#include "game/core/LocalizationText.h"
#include "game/core/SystemLanguage.h"
#include "game/core/UiKit.h"
#include "game/scores/ProgressStats.h"
#include "game/scores/RunHistory.h"
#include "game/support/GameContract.h"
#include "game/support/GameTest.h"
#include "support/World.h"

namespace {

using game::ProgressStats;
using game::RunHistory;
using game::RunRecord;

// Adds one run of two games at difficulty 2. Game 5 has two repetitions, the first as given and
// the second solved, so its rate in the run is 1 or 0.5; game 0 has two unsolved ones, so its rate
// is 0. A failed ASSERT leaves only this helper, and the calling test goes on.
void AddRun(float score, bool solved, const std::string& mode = "iq") {
    RunRecord r;
    r.mode = mode;
    r.difficulty = 2;
    r.score = score;
    r.games = {{5, {solved, true}, 1, 10, {}}, {0, {false, false}, 0, 10, {}}};
    ASSERT_TRUE(RunHistory::Append(r));
}

// Fresh game state too: the screen opens on the current mode and difficulty, which an
// earlier test may have left elsewhere.
class ProgressScreenTest : public gametest::GameTest {
protected:
    // The history is closed first, so that the deletion empties the one in memory and not whatever
    // history was open before.
    void SetUp() override {
        GameTest::SetUp();
        RunHistory::Close();  // in memory
        RunHistory::DeleteAll();
    }
    // The language is process-wide and some tests end in a right-to-left one, so English is put
    // back for the next test.
    void TearDown() override {
        RunHistory::DeleteAll();
        game::ApplyLanguage("EN");
        GameTest::TearDown();
    }
};

TEST_F(ProgressScreenTest, TheFiguresComeFromTheLastFiftyTheWholeHistoryAndEachGamesRepetitions) {
    EXPECT_EQ(ProgressStats::Load("iq", 2).runs, 0);
    // Sixty runs score 0 to 59, except that run 3 scores 500. The last fifty are 10 to 59, so the
    // 500 lies outside the chart, and the last ten, 50 to 59, average 54.5. Even-numbered runs
    // solve both repetitions of game 5.
    for (int i = 0; i < 60; ++i) AddRun(i == 3 ? 500.0f : static_cast<float>(i), i % 2 == 0);
    ProgressStats s = ProgressStats::Load("iq", 2);
    EXPECT_EQ(s.runs, 60);
    ASSERT_EQ(s.scores.size(), 50u);
    EXPECT_FLOAT_EQ(s.scores.front(), 10);
    EXPECT_FLOAT_EQ(s.scores.back(), 59);
    EXPECT_FLOAT_EQ(s.best, 500) << "the best counts though it is older than the chart";
    // -1 means that the best run is not among the charted scores, so there is no point to mark.
    EXPECT_EQ(s.bestInChart, -1);
    EXPECT_FLOAT_EQ(s.averageOfLastTen, 54.5f);
    ASSERT_EQ(s.bars.size(), 2u);
    // Each run lists game 5 before game 0, yet game 0 comes first here: the bars do not keep the
    // order of recording.
    EXPECT_EQ(s.bars[0].game, 0);
    EXPECT_FLOAT_EQ(s.bars[0].rate, 0);
    EXPECT_EQ(s.bars[1].game, 5);
    EXPECT_FLOAT_EQ(s.bars[1].rate, 0.75f);  // half the runs solved both, half one of two
    // Counts repetitions, not runs: 60 runs of two make 120. Of these 30 x 2 + 30 x 1 = 90 are
    // solved, which gives the 0.75 above.
    EXPECT_EQ(s.bars[1].played, 120);

    AddRun(600, true);
    s = ProgressStats::Load("iq", 2);
    // With 61 runs the window moves on by one, to 11 to 59 followed by 600, so the best is the
    // last of fifty points, index 49.
    EXPECT_EQ(s.bestInChart, 49) << "a new best is marked on the newest point";
    EXPECT_EQ(ProgressStats::Load("survival", 2).runs, 0) << "modes never mix";
}

TEST_F(ProgressScreenTest, TheScaleEndsOnARoundNumberAndDatesReadAsTheLanguageWritesThem) {
    struct Scale {
        float highest, top;
    };
    for (Scale c : {Scale{0, 10}, Scale{9, 10}, Scale{9.5f, 12}, Scale{100, 120}, Scale{123.4f, 160}, Scale{180, 200},
                    Scale{500, 600}, Scale{2500, 3000}}) {
        EXPECT_FLOAT_EQ(ProgressStats::ScaleTop(c.highest), c.top) << c.highest;
        EXPECT_EQ(std::fmod(c.top / 2, 1.0f), 0) << "the middle line is a whole number too";
    }
    struct Date {
        int64_t at;
        const char* language;
        const char* shown;
    };
    // Taken as Unix seconds in UTC, 920246400 is the first second of its day and 1835481540 is one
    // minute before the end of a leap day, so a slip of an hour would change one of the two dates.
    // The languages differ in the separator, in the order of day and month and, for AL, in a
    // closing dot.
    for (Date c : {Date{1798124400, "EN", "24/12"}, Date{1798124400, "AL", "24.12."}, Date{1798124400, "RU", "24.12"},
                   Date{1798124400, "JA", "12/24"}, Date{1798124400, "CH", "12/24"}, Date{1798124400, "EG", "24/12"},
                   Date{920246400, "FR", "01/03"}, Date{1835481540, "TU", "29.02"}}) {
        EXPECT_EQ(ProgressStats::ShortDate(c.at, c.language), c.shown) << c.at << " " << c.language;
    }
}

TEST_F(ProgressScreenTest, OneRunIsAPointWithItsDateAndTheScaleNotALineAcrossTheChart) {
    AddRun(42, true);
    testsupport::World world;
    world.NewScene();
    engine::GameObject* layer = game::BuildProgressLayer(game::ui::Fill(nullptr, "Canvas"));
    auto* screen = layer->GetComponentInChildren<game::ProgressScreen>(true);
    screen->Open();
    world.Step(2);
    engine::GameObject* chart = screen->content->Find("scores/chart");
    // The chart names its parts by number, so a missing "point1" or "segment" object is the proof
    // that it was not drawn.
    ASSERT_NE(chart->Find("point0"), nullptr);
    EXPECT_EQ(chart->Find("point1"), nullptr);
    EXPECT_EQ(chart->Find("segment"), nullptr) << "no line: not between points, not the average across the width";
    const engine::Rect point = chart->Find("point0")->transform()->WorldRect();
    const engine::Rect area = chart->transform()->WorldRect();
    EXPECT_GT(point.center().x, area.x + area.width * 0.3f) << "in the middle, not at an edge";
    EXPECT_LT(point.center().x, area.x + area.width * 0.7f);
    ASSERT_NE(chart->Find("date0"), nullptr);
    EXPECT_EQ(chart->Find("date1"), nullptr);
    EXPECT_EQ(chart->Find("scale0")->GetComponent<engine::Text>()->text(), "0");
    // scale2 is the label at the top of the scale: 50 for a single score of 42, and 100 further
    // down, once 80 is the highest.
    EXPECT_EQ(chart->Find("scale2")->GetComponent<engine::Text>()->text(), "50");
    engine::GameObject* scores = screen->content->Find("scores");
    EXPECT_TRUE(scores->Find("keyBest")->activeSelf()) << "the best's star is drawn, and so is its key";
    EXPECT_FALSE(scores->Find("keyAverage")->activeSelf()) << "no average line, so no key for it";

    AddRun(80, true);
    AddRun(60, false);
    // The pointers chart and scores were taken before this call and are used after it, so Show has
    // to keep these two objects and replace only what hangs under the chart.
    screen->Show("iq", 2);
    world.Step(2);
    EXPECT_NE(chart->Find("date1"), nullptr) << "the first and the last run's dates at the ends";
    EXPECT_NE(chart->Find("segment"), nullptr);
    EXPECT_TRUE(scores->Find("keyAverage")->activeSelf());
    EXPECT_EQ(chart->Find("scale2")->GetComponent<engine::Text>()->text(), "100");
}

TEST_F(ProgressScreenTest, TheChartRunsInTheReadingDirectionAndTheTabsSwitchTheModeShown) {
    // The best is neither the first nor the last, so its mark must sit on point1 in both reading
    // directions and cannot match by standing at an end.
    for (float score : {20.0f, 80.0f, 50.0f}) AddRun(score, true);
    testsupport::World world;
    world.NewScene();
    engine::GameObject* canvas = game::ui::Fill(nullptr, "Canvas");
    engine::GameObject* layer = game::BuildProgressLayer(canvas);
    auto* screen = layer->GetComponentInChildren<game::ProgressScreen>(true);
    ASSERT_NE(screen, nullptr);

    struct Case {
        const char* language;
        bool rightToLeft;
    };
    // The screen is not closed between the two languages, so Open also has to redraw a layer that
    // is already showing.
    for (Case c : {Case{"EN", false}, Case{"EG", true}}) {
        SCOPED_TRACE(c.language);
        game::ApplyLanguage(c.language);
        screen->Open();
        world.Step(2);
        ASSERT_TRUE(layer->activeSelf());
        engine::GameObject* chart = screen->content->Find("scores/chart");
        ASSERT_NE(chart, nullptr);
        const float first = chart->Find("point0")->transform()->WorldRect().center().x;
        const float last = chart->Find("point2")->transform()->WorldRect().center().x;
        // In English point0 is left of point2, so the comparison is false; in the right-to-left
        // case it is the other way round.
        EXPECT_EQ(first > last, c.rightToLeft) << "the oldest score stands where reading starts";
        // The best (80) is the highest point and carries the mark.
        const engine::Rect best = chart->Find("best")->transform()->WorldRect();
        EXPECT_NEAR(best.center().x, chart->Find("point1")->transform()->WorldRect().center().x, 0.5f);
        // Y grows downwards, so the higher point has the smaller value.
        EXPECT_LT(best.center().y, chart->Find("point0")->transform()->WorldRect().center().y);
    }

    EXPECT_TRUE(world.Tap("Canvas/progressLayer/card/content/tabSurvival"));
    world.Step(2);
    EXPECT_EQ(screen->mode(), "survival");
    // Changing the mode keeps the difficulty that was shown.
    EXPECT_EQ(screen->difficulty(), 2);
    EXPECT_TRUE(screen->content->Find("txtEmpty")->activeSelf()) << "no survival run yet";
    EXPECT_TRUE(world.Tap("Canvas/progressLayer/card/content/tabDiff3"));
    world.Step(2);
    EXPECT_EQ(screen->difficulty(), 3);
    EXPECT_TRUE(world.Tap("Canvas/progressLayer/card/btnClose"));
    EXPECT_FALSE(layer->activeSelf());
}

// A backend that only knows the rank: every player's best but 4 is below, of 10; it counts
// how often it is asked.
class RankOnlyBackend : public services::DocumentBackend {
public:
    // The counter belongs to the test, because the backend itself is handed over to
    // DocumentDatabase and the test keeps no pointer to it.
    explicit RankOnlyBackend(int* asked) : asked_(asked) {}
    // This request and the three after it fail at once, so a screen that asked for more than the
    // rank would get an error and not invented data.
    services::Task<services::QuerySnapshot> RunQuery(const services::QueryRequest&) override {
        return services::TaskCompletionSource<services::QuerySnapshot>::Failed("no");
    }
    services::Task<services::DocumentSnapshot> GetDocument(const std::string&, const std::string&) override {
        return services::TaskCompletionSource<services::DocumentSnapshot>::Failed("no");
    }
    services::Task<void> SetDocument(const std::string&, const std::string&, const services::FieldMap&) override {
        return services::TaskCompletionSource<void>::Failed("no");
    }
    services::Task<int> DeleteDeviceDocuments(const std::string&) override {
        return services::TaskCompletionSource<int>::Failed("no");
    }
    services::Task<services::RankCount> CountHigher(const std::string& collection, double) override {
        ++*asked_;
        lastCollection = collection;
        services::TaskCompletionSource<services::RankCount> done;
        // Four players are higher among ten, so the place shown is 4 + 1: "5 of 10". The result is
        // set before the task is given out, so the caller receives one that is already finished.
        done.SetResult({4, 10});
        return done.GetTask();
    }
    // Static, so the tests can read it without a pointer to the backend.
    static inline std::string lastCollection;

private:
    int* asked_;
};

// Builds only the progress layer on an otherwise plain scene and empties the preferences before
// and after, so that no stored choice passes from one test to the next.
class ProgressScreenShownTest : public ProgressScreenTest {
protected:
    void SetUp() override {
        ProgressScreenTest::SetUp();
        engine::PlayerPrefs::DeleteAll();
        world_.NewScene();
        layer_ = game::BuildProgressLayer(game::ui::Fill(nullptr, "Canvas"));
        screen_ = layer_->GetComponentInChildren<game::ProgressScreen>(true);
    }
    // The scene goes first, so that the screen is gone before the backend it may ask is removed.
    // The online switch is turned on before the preferences are emptied, which resets both the
    // running state and the stored choice.
    void TearDown() override {
        world_.NewScene("Empty");
        services::DocumentDatabase::Configure(nullptr);
        game::DailyTest::SetDateOverride("");
        game::OnlineLeaderboard::SetOn(true);
        engine::PlayerPrefs::DeleteAll();
        ProgressScreenTest::TearDown();
    }
    std::string WorldPlace() { return screen_->worldRank->label->text(); }

    testsupport::World world_;
    engine::GameObject* layer_ = nullptr;
    game::ProgressScreen* screen_ = nullptr;
};

TEST_F(ProgressScreenShownTest, TheBestScoresWorldPlaceIsAskedAtMostOnceADayAndKept) {
    int asked = 0;
    services::DocumentDatabase::Configure(std::make_unique<RankOnlyBackend>(&asked));
    for (float score : {20.0f, 80.0f}) AddRun(score, true);
    // Pins the day, so that the run cannot cross midnight and the next day can be brought on at
    // will.
    game::DailyTest::SetDateOverride("2027-01-10");
    screen_->Open();
    world_.Step(2);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(RankOnlyBackend::lastCollection, "leaderboard2");
    EXPECT_EQ(WorldPlace(), "World place: 5 of 10");

    // Close and Open redraw everything, so an answer kept only in the labels would be lost here
    // and asked for again.
    screen_->Close();
    screen_->Open();
    world_.Step(2);
    EXPECT_EQ(asked, 1) << "the same day and best: the kept answer";
    EXPECT_EQ(WorldPlace(), "World place: 5 of 10");

    game::DailyTest::SetDateOverride("2027-01-11");
    screen_->Show("iq", 2);
    EXPECT_EQ(WorldPlace(), "World place: 5 of 10") << "yesterday's shows while today's is asked";
    world_.Step(2);
    EXPECT_EQ(asked, 2) << "a new day asks again";

    // The day is unchanged but the best goes from 80 to 90. A kept answer therefore counts only
    // for the same day and the same best.
    AddRun(90, true);
    screen_->Show("iq", 2);
    // The backend's answer is ready as soon as it is asked, yet the label is still empty here: the
    // place appears only once frames are stepped.
    EXPECT_EQ(WorldPlace(), "") << "a new best has no place until it is answered";
    world_.Step(2);
    EXPECT_EQ(asked, 3);

    // Today's place for 90 may already be known, but switching the leaderboard off has to clear
    // the label as well as stop the requests.
    game::OnlineLeaderboard::SetOn(false);
    screen_->Show("iq", 2);
    world_.Step(2);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(WorldPlace(), "") << "nothing shown, nothing asked, while the online leaderboard is off";
    screen_->Show("survival", 2);
    EXPECT_EQ(WorldPlace(), "") << "no survival run, no place";
}

TEST_F(ProgressScreenShownTest, TheSkillsTabShowsTheProfileMirroredAndIsReachedByKeyboard) {
    // Today: the memory grid, four of six solved with half the time left; nothing else.
    RunRecord run;
    // A practice run, to show that the skills profile also draws on runs that neither score tab
    // displays.
    run.mode = "practice";
    run.playedAt = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The points are 4 x 0.5 for the solved repetitions plus 4 x 0.5 for the half of the clock
    // left in each, so four solved repetitions earn 4 in all.
    run.games = {{12, {true, true, true, true, false, false}, 4 * 0.5f + 4 * 0.5f, 60, {}}};
    ASSERT_TRUE(RunHistory::Append(run));
    // The catalogue says which skills a game trains; without it the run could not be counted
    // towards memory.
    gametest::RegisterTheGames();

    for (const char* language : {"EN", "EG"}) {
        SCOPED_TRACE(language);
        game::ApplyLanguage(language);
        screen_->Open();
        world_.Step(1);
        const auto order = engine::KeyboardFocus::Instance().Order();
        engine::GameObject* tab = screen_->content->Find("tabSkills");
        ASSERT_NE(std::find(order.begin(), order.end(), tab), order.end()) << "the Skills tab takes the focus";
        // The tab is opened by focus and key press, not by a tap, so this also proves that the
        // keyboard can work it and not merely land on it.
        engine::KeyboardFocus::Instance().SetFocused(tab);
        engine::KeyboardFocus::Instance().Press();
        world_.Step(1);
        ASSERT_TRUE(screen_->SkillsShown());
        EXPECT_TRUE(screen_->skillsPanel->gameObject()->activeInHierarchy());
        EXPECT_FALSE(screen_->content->Find("scores")->activeSelf());
        EXPECT_FALSE(screen_->content->Find("tabDiff2")->activeSelf()) << "the skills span every difficulty";

        engine::GameObject* memory = screen_->skillsPanel->gameObject()->Find("skill0");
        // 100 x 4/6 x (0.75 + 0.25 x 0.5)
        EXPECT_EQ(memory->Find("Score")->GetComponent<engine::Text>()->text(), "58");
        // Compared with the text made from the panel's own profile, so the check holds in both
        // languages; the English wording is spelled out once below.
        EXPECT_EQ(memory->Find("Trend")->GetComponent<engine::Text>()->text(),
                  game::SkillsPanel::TrendText(screen_->skillsPanel->Profile().Of(game::Skill::Memory)));
        engine::GameObject* words = screen_->skillsPanel->gameObject()->Find("skill6");
        EXPECT_EQ(words->Find("Score")->GetComponent<engine::Text>()->text(), "") << "too few rounds: no number";
        EXPECT_FALSE(words->Find("track/now")->activeSelf());
        // The bar starts where reading starts.
        const engine::Rect track = memory->Find("track")->transform()->WorldRect();
        const engine::Rect bar = memory->Find("track/now")->transform()->WorldRect();
        // In English the bar shares its left edge with the track, in the mirrored layout its right
        // edge. A bar of 58 does not fill the track, so only one of the two can match.
        if (std::string(language) == "EN") {
            EXPECT_NEAR(bar.x, track.x, 0.5f);
            EXPECT_EQ(memory->Find("Trend")->GetComponent<engine::Text>()->text(), "Memory: nothing to compare with yet");
        } else {
            EXPECT_NEAR(bar.xMax(), track.xMax(), 0.5f);
        }
        // Leaving by a score tab has to bring back the difficulty tabs that the skills view hid.
        EXPECT_TRUE(world_.Tap("Canvas/progressLayer/card/content/tabIq"));
        world_.Step(1);
        EXPECT_FALSE(screen_->SkillsShown());
        EXPECT_FALSE(screen_->skillsPanel->gameObject()->activeInHierarchy());
        EXPECT_TRUE(screen_->content->Find("tabDiff2")->activeSelf());
        screen_->Close();
    }
}

}  // namespace
