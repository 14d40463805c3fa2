// The review of a run: a row per game in play order, a check or a cross per repetition,
// and the points the game brought to the score; a second review replaces the rows.
#include "game/results/ReviewList.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/core/LocalizationText.h"
#include "game/core/SystemLanguage.h"
#include "game/core/UiKit.h"
#include "game/results/ResultsScreen.h"
#include "game/scores/RunHistory.h"
#include "support/World.h"

namespace {

int ActiveChildren(engine::GameObject* o) {
    int n = 0;
    for (int i = 0; i < o->childCount(); ++i) n += o->GetChild(i)->activeSelf() ? 1 : 0;
    return n;
}

TEST(ReviewListTest, ShowsEachGameWithItsMarksAndPointsAndARefillReplacesTheRows) {
    testsupport::World world;
    world.NewScene();
    engine::GameObject* canvas = game::ui::Fill(nullptr, "Canvas");
    bool closed = false;
    engine::GameObject* layer = game::BuildReviewLayer(canvas, [&] { closed = true; });
    game::RunRecord run;
    run.mode = "iq";
    run.games = {{5, {true, false}, 1.25f, 20, {}}, {6, {false, false}, 0, 40, {}}, {0, {true, true}, 2.5f, 15, {}}};
    game::FillReviewList(layer, run);
    layer->SetActive(true);
    world.Step();

    engine::GameObject* list = layer->Find("card/list");
    ASSERT_EQ(ActiveChildren(list), 3);
    struct Row {
        const char* path;
        bool present;
    };
    for (Row r : {Row{"row0/Marks/ok0", true}, Row{"row0/Marks/miss1", true}, Row{"row0/Marks/ok1", false},
                  Row{"row1/Marks/miss0", true}, Row{"row1/Marks/miss1", true}, Row{"row2/Marks/ok1", true}}) {
        EXPECT_EQ(list->Find(r.path) != nullptr, r.present) << r.path;
    }
    EXPECT_EQ(list->Find("row0/Name")->GetComponent<engine::Text>()->text(), game::LocalizationText::GetText("game_name5"));
    EXPECT_EQ(list->Find("row0/Points")->GetComponent<engine::Text>()->text(), game::ResultsScreen::PointsText(10));
    EXPECT_EQ(list->Find("row2/Points")->GetComponent<engine::Text>()->text(), game::ResultsScreen::PointsText(20));

    run.games.resize(1);
    game::FillReviewList(layer, run);
    world.Step();
    EXPECT_EQ(ActiveChildren(list), 1) << "the rows of the earlier review are gone";

    EXPECT_TRUE(world.Tap("Canvas/reviewLayer/card/btnClose"));
    EXPECT_TRUE(closed);
}

// A row reads from the game's icon to its points: left to right in English, right to left
// in Arabic, where the canvas mirrors it once (the list must not mirror it a second time).
TEST(ReviewListTest, ARowReadsFromTheGameToItsPointsInTheLanguagesDirection) {
    for (bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "EG" : "EN");
        game::ApplyLanguage(rightToLeft ? "EG" : "EN");
        testsupport::World world;
        world.NewScene();
        engine::GameObject* canvas = game::ui::Fill(nullptr, "Canvas");
        engine::GameObject* layer = game::BuildReviewLayer(canvas, [] {});
        game::RunRecord run;
        run.games = {{5, {true, false}, 1.25f, 20, {}}};
        game::FillReviewList(layer, run);
        layer->SetActive(true);
        world.Step();
        auto x = [&](const char* path) { return layer->Find(path)->transform()->WorldRect().center().x; };
        EXPECT_EQ(x("card/list/row0/icon") > x("card/list/row0/Points"), rightToLeft);
        EXPECT_EQ(x("card/list/row0/Marks/ok0") > x("card/list/row0/Marks/miss1"), rightToLeft);
    }
    game::ApplyLanguage("EN");
}

}  // namespace
