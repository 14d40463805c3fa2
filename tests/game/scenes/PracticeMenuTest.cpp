// The practice menu with every game the tests register (the app's and the tests' own, more
// than the app has), at every window shape and in every language: a card for each
// game with its name and icon, inside the canvas, clear of the title and the top bar and
// apart from one another, and the adaptive switch and the suggestion clear of them; with
// more games than a page holds, pages to turn; and what it suggests from the history.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "content/icons/IconFactory.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameCatalogue.h"
#include "game/core/LocalizationText.h"
#include "game/core/SystemLanguage.h"
#include "game/modes/PracticeMode.h"
#include "game/scenes/GameMenuGrid.h"
#include "game/scenes/PracticeScene.h"
#include "game/scenes/PracticeSuggestions.h"
#include "game/scores/RunHistory.h"
#include "engine/ui/KeyboardFocus.h"
#include "game/support/FakeMiniGame.h"
#include "game/support/GameContract.h"
#include "game/support/GameTest.h"
#include "services/ads/AdsSdk.h"
#include "support/World.h"

namespace {

using engine::GameObject;
using engine::Rect;
using game::GameCatalogue;

// Strict on both axes, less a hundredth of a unit, so rectangles that only share an edge do not
// count. With a ending at x 100, a b that starts at 100 is clear (100.01 is not below 100), while
// one that starts at 99.98 overlaps if the vertical test agrees.
bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kTouch = 0.01f;
    return a.x + kTouch < b.xMax() && b.x + kTouch < a.xMax() && a.y + kTouch < b.yMax() && b.y + kTouch < a.yMax();
}

// Allows half a unit on each side for rounding: on a canvas 1280 wide a right edge at 1280.4 still
// passes and one at 1280.6 fails. The same slack applies when the outer rectangle is a card and
// not the canvas.
bool Inside(const Rect& r, const Rect& outer) {
    constexpr float kSlack = 0.5f;
    return r.x >= outer.x - kSlack && r.y >= outer.y - kSlack && r.xMax() <= outer.xMax() + kSlack &&
           r.yMax() <= outer.yMax() + kSlack;
}

struct Shape {
    const char* name;
    engine::Vec2 canvas;  // the window's size over the canvas scale
};
// The scale is the smaller of width / 1280 and height / 720, so one side of the canvas keeps its
// reference length and the other grows. For the phone that is 720 / 1280 = 0.5625, and 1280 /
// 0.5625 gives the height of 2275.6.
const Shape kShapes[] = {{"4:3", {1280, 960}}, {"16:9", {1280, 720}}, {"21:9", {1680, 720}}, {"portrait 720x1280", {1280, 2275.6f}}};

class PracticeMenuTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Device::SetHeadless(true);
        services::AdsSdk::Configure({});
        content::RegisterIconProvider();
        // A static outlives the scene, so it is put back before each test and not left at what an
        // earlier one chose.
        game::PracticeMode::startWithGame = -1;
        // Scenes with empty builders, so that a change to one of these names finds a registered
        // scene without building the real one.
        for (const char* name : {"TestGame", "SurvivalGame", "MainMenu", "ParentalScreen"}) {
            engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
        }
    }
    // The canvas size, the language and the headless switch are global and would reach the tests
    // that follow. The empty scene comes first, so that the menu is not the current scene while
    // they change.
    void TearDown() override {
        world_.NewScene("Empty");
        engine::Transform::SetCanvasSize({1280, 720});
        game::ApplyLanguage("EN");
        services::AdsSdk::Configure({});
        engine::Device::SetHeadless(false);
        GameTest::TearDown();
    }
    // Builds the scene with the canvas size and language in force at the call, so set both before
    // it. One frame is stepped before the layer is handed back; the result is null if the layer is
    // not found, which callers assert.
    GameObject* Open() {
        world_.NewScene("PracticeGame", game::BuildPracticeScene);
        world_.Step(1, 0.05f);
        return world_.scene().FindByPath("Canvas/gamesLayer");
    }
    // The number in the object's name is the game's index in the catalogue, counted from 0. An
    // index without a card gives null, and the check for one card too many relies on that.
    GameObject* CardOf(int k) { return world_.scene().FindByPath("Canvas/gamesLayer/btnGame" + std::to_string(k)); }

    testsupport::World world_;
};

// Rebuilds the menu for each pair of language and shape, then goes through the cards one at a
// time, turning to each card's page before measuring it against the fixed parts and the cards
// measured earlier.
TEST_F(PracticeMenuTest, ShowsEveryGameApartAndInsideTheCanvasAtEveryShapeInEveryLanguage) {
    const int games = static_cast<int>(gametest::RegisteredGames().size());
    ASSERT_GT(games, static_cast<int>(gametest::GamesOfTheBinary().size()));
    gametest::RegisterTheGames();
    for (const std::string& language : game::LocalizationText::Languages()) {
        game::ApplyLanguage(language);
        for (const Shape& shape : kShapes) {
            SCOPED_TRACE(language + " at " + shape.name);
            // Has to come before Open, as the first frame is laid out for the size in force then.
            engine::Transform::SetCanvasSize(shape.canvas);
            GameObject* menu = Open();
            ASSERT_NE(menu, nullptr);
            const Rect canvas = engine::Transform::CanvasRect();
            const Rect title = menu->transform()->Find("txtTitle")->transform()->WorldRect();
            auto* practice = world_.scene().FindObjectOfType<game::PracticeMode>();
            const Rect exit = practice->exitButton->transform()->WorldRect();
            // On a phone a language with long words lists the games in one column, on pages.
            const bool portrait = shape.canvas.y > shape.canvas.x;
            // Only the last shape is taller than it is wide. There the pager may be shown or
            // hidden, and the loop below copes with both by asking the grid for the page of each
            // card.
            if (!portrait) {
                EXPECT_FALSE(menu->transform()->Find("pager")->activeSelf()) << "all of them fit one page";
            }
            auto* grid = menu->GetComponent<game::GameMenuGrid>();
            const Rect adaptive = menu->transform()->Find("adaptiveOption")->transform()->WorldRect();
            const Rect suggestion = menu->transform()->Find("txtSuggested")->transform()->WorldRect();
            EXPECT_TRUE(Inside(adaptive, canvas));
            EXPECT_TRUE(Inside(suggestion, canvas));
            EXPECT_FALSE(Overlap(adaptive, title)) << "the adaptive switch covers the title";
            EXPECT_FALSE(Overlap(adaptive, exit)) << "the adaptive switch covers the way back";

            std::vector<Rect> cards;
            // Runs parallel to cards: pageOf[j] is the page on which the rectangle cards[j] was
            // measured.
            std::vector<int> pageOf;
            for (int k = 0; k < games; ++k) {
                GameObject* card = CardOf(k);
                ASSERT_NE(card, nullptr) << "game " << k;
                // A card on another page is not active, so its page is turned to first. No frame
                // is stepped in between: ShowPage has to take effect at once for the next
                // assertion to hold.
                grid->ShowPage(grid->Layout().cards[k].page);
                ASSERT_TRUE(card->activeInHierarchy()) << "game " << k;
                ASSERT_TRUE(card->GetComponent<engine::Button>()->interactable()) << "game " << k;
                const Rect r = card->transform()->WorldRect();
                EXPECT_TRUE(Inside(r, canvas)) << "game " << k << " leaves the canvas";
                EXPECT_FALSE(Overlap(r, title)) << "game " << k << " covers the title";
                EXPECT_FALSE(Overlap(r, exit)) << "game " << k << " covers the way back";
                EXPECT_FALSE(Overlap(r, adaptive)) << "game " << k << " covers the adaptive switch";
                EXPECT_FALSE(Overlap(r, suggestion)) << "game " << k << " covers the suggestion";
                // Each pair is compared once, when the later card comes up: card 3 against 0, 1
                // and 2. Cards of different pages may take the same place, so only those on the
                // current page count.
                for (size_t j = 0; j < cards.size(); ++j) {
                    if (pageOf[j] == grid->Page()) {
                        EXPECT_FALSE(Overlap(r, cards[j])) << "games " << j << " and " << k;
                    }
                }
                cards.push_back(r);
                pageOf.push_back(grid->Page());

                // Its own name and icon, not a stand-in.
                auto* name = card->transform()->Find("txtName")->GetComponent<engine::Text>();
                EXPECT_EQ(name->text(), game::LocalizationText::GetText(GameCatalogue::Info(k)->nameKey));
                // The comparison above cannot notice a missing translation, because both sides
                // come from the same lookup; this one rejects the placeholder words.
                EXPECT_EQ(name->text().find("No Text"), std::string::npos) << "game " << k;
                EXPECT_TRUE(Inside(name->transform()->WorldRect(), r)) << "the name of game " << k;
                auto* icon = card->transform()->Find("badge/icon")->GetComponent<engine::Image>();
                EXPECT_EQ(icon->SpriteName(), std::string("icon/") + GameCatalogue::Info(k)->icon) << "game " << k;
                EXPECT_TRUE(Inside(icon->transform()->WorldRect(), r)) << "the icon of game " << k;
            }
            // Indices start at 0, so this is one past the last game: a card here would mean more
            // cards than registered games.
            EXPECT_EQ(CardOf(games), nullptr);
        }
    }
}

// The page size is not written down here. It is read from the first page, and the expected number
// of pages follows from it, so a change of card size does not break the test as long as 60 games
// still need more than one page.
TEST_F(PracticeMenuTest, ManyGamesTurnOverPagesAndAWindowThatGrowsTakesThemOnOne) {
    constexpr int kGames = 60;
    for (int k = 0; k < kGames; ++k) gametest::RegisterFakeGame(k);
    GameObject* menu = Open();
    ASSERT_NE(menu, nullptr);
    GameObject* pager = menu->transform()->Find("pager");
    ASSERT_TRUE(pager->activeSelf());
    auto* previous = pager->transform()->Find("btnPagePrevious")->GetComponent<engine::Button>();
    auto* next = pager->transform()->Find("btnPageNext")->GetComponent<engine::Button>();
    auto* page = pager->transform()->Find("txtPage")->GetComponent<engine::Text>();
    // Reads the scene anew at each call, so it gives the indices on whichever page is showing, in
    // rising order. It looks at the cards of all pages, so all 60 must exist from the start and
    // not only those in view.
    auto shown = [&] {
        std::vector<int> out;
        for (int k = 0; k < kGames; ++k) {
            if (CardOf(k)->activeInHierarchy()) out.push_back(k);
        }
        return out;
    };

    EXPECT_FALSE(previous->interactable());
    ASSERT_TRUE(next->interactable());
    const std::vector<int> first = shown();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), 0);
    // Division rounded up. With 14 cards on the first page, (60 + 14 - 1) / 14 = 5: four full
    // pages and one of 4 cards. The assertion that the page is not empty keeps the divisor above
    // zero.
    const int pages = (kGames + static_cast<int>(first.size()) - 1) / static_cast<int>(first.size());
    EXPECT_EQ(page->text(), "1 / " + std::to_string(pages));
    const Rect pagerRect = pager->transform()->WorldRect();
    for (int k : first) {
        EXPECT_FALSE(Overlap(CardOf(k)->transform()->WorldRect(), pagerRect)) << "game " << k;
    }

    std::vector<bool> seen(kGames, false);
    // Marks the cards of a page before turning it, and makes one tap fewer than there are pages,
    // so the loop ends on the last page with its cards marked too. The checks below depend on
    // standing there.
    for (int p = 1; p <= pages; ++p) {
        for (int k : shown()) seen[k] = true;
        if (p < pages) {
            ASSERT_TRUE(world_.Tap("Canvas/gamesLayer/pager/btnPageNext"));
        }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), kGames) << "every game is on a page";
    EXPECT_FALSE(next->interactable());
    EXPECT_TRUE(previous->interactable());
    EXPECT_EQ(page->text(), std::to_string(pages) + " / " + std::to_string(pages));
    ASSERT_TRUE(world_.Tap("Canvas/gamesLayer/pager/btnPagePrevious"));
    EXPECT_EQ(page->text(), std::to_string(pages - 1) + " / " + std::to_string(pages));

    // A taller window has room for more of them: the next frame lays them out on fewer pages.
    engine::Transform::SetCanvasSize({1280, 1024});
    world_.Step(1, 0.05f);
    // Back to the first page, because the last one may be only partly filled and would give too
    // small a count.
    menu->GetComponent<game::GameMenuGrid>()->ShowPage(0);
    const int morePerPage = static_cast<int>(shown().size());
    EXPECT_GT(morePerPage, static_cast<int>(first.size()));
    // The total starts two places after the slash: in "1 / 5" the slash is at 2, and the text from
    // 4 on is "5".
    EXPECT_EQ(page->text().substr(page->text().find('/') + 2), std::to_string((kGames + morePerPage - 1) / morePerPage));
}

// With a history in which memory is the weakest skill: the memory grid's card carries the
// star and the line says why; games never played say "new for you"; the suggested card and
// the adaptive switch take the keyboard's focus, and the switch is kept.
TEST_F(PracticeMenuTest, SuggestsTheGameOfTheWeakestSkillAndMarksTheGamesNewForThePlayer) {
    gametest::RegisterTheGames();
    // Runs left by other tests would weigh in the suggestion. The history is emptied again at the
    // end for the same reason.
    game::RunHistory::DeleteAll();
    game::RunRecord run;
    run.mode = "practice";
    // Seconds since the epoch, taken from the clock so that the run is recent whenever the test is
    // run.
    run.playedAt = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Memory: one of six; arithmetic (numbers, speed): all six.
    run.games = {{12, {true, false, false, false, false, false}, 1, 60, {}}, {5, std::vector<bool>(6, true), 6, 60, {}},
                 {13, {true}, 1.5f, 60, {}}};
    // Stored before the menu opens, so the advice has it to go on. Game 12 has 1 of 6 right,
    // against 6 of 6 for game 5 and 1 of 1 for game 13, which leaves no doubt about the weakest.
    ASSERT_TRUE(game::RunHistory::Append(run));
    GameObject* menu = Open();
    auto* suggestions = menu->GetComponent<game::PracticeSuggestions>();
    ASSERT_NE(suggestions, nullptr);
    ASSERT_EQ(suggestions->Advice().suggestedGame, 12);
    // Compared word for word, so English must be the language in force; TearDown returns to it
    // after each test of this class.
    EXPECT_EQ(menu->transform()->Find("txtSuggested")->GetComponent<engine::Text>()->text(),
              "Suggested: Memory \u2014 memory is your lowest skill");
    EXPECT_TRUE(CardOf(12)->transform()->Find("suggested")->activeSelf());
    EXPECT_FALSE(CardOf(5)->transform()->Find("suggested")->activeSelf());
    EXPECT_FALSE(CardOf(5)->transform()->Find("newForYou")->activeSelf()) << "played today";
    // Game 0 is not in the stored run, which is what sets it apart from game 5 above.
    EXPECT_TRUE(CardOf(0)->transform()->Find("newForYou")->activeSelf()) << "never played";
    EXPECT_TRUE(Inside(CardOf(12)->transform()->Find("suggested")->transform()->WorldRect(), CardOf(12)->transform()->WorldRect()));

    const auto order = engine::KeyboardFocus::Instance().Order();
    GameObject* adaptive = menu->transform()->Find("adaptiveOption/btnAdaptive");
    EXPECT_NE(std::find(order.begin(), order.end(), CardOf(12)), order.end()) << "the suggested game";
    ASSERT_NE(std::find(order.begin(), order.end(), adaptive), order.end()) << "the adaptive switch";
    EXPECT_FALSE(game::PracticeMode::AdaptiveOn()) << "off by default";
    // The press goes to whatever has the focus, so the focus is set first; the switch is turned
    // here by keyboard alone.
    engine::KeyboardFocus::Instance().SetFocused(adaptive);
    engine::KeyboardFocus::Instance().Press();
    EXPECT_TRUE(game::PracticeMode::AdaptiveOn());
    // The setting outlives the scene. Left on, it would break the check above that it starts off.
    game::PracticeMode::SetAdaptiveOn(false);
    game::RunHistory::DeleteAll();
}

}  // namespace
