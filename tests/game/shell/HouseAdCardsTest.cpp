// The house-ad cards drawn for the local ads SDK: each interstitial names the mode it
// shows and its button starts that mode, the game stands still under every card, and
// back closes what the player may close.
#include "game/shell/HouseAdCards.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameHelper.h"
#include "game/core/LocalizationText.h"
#include "engine/ui/BackAction.h"
#include "game/support/GameTest.h"
#include "support/World.h"

namespace {

using engine::GameObject;
using services::PromotedMode;

// The cards object is a plain member, so its state starts fresh in each test. World steps the
// frames in which a card is built, closed or a scene is loaded.
class HouseAdCardsTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        for (const char* scene : {"TestGame", "SurvivalGame", "PracticeGame", "MainMenu"}) {
            // The check keeps a builder that is already registered under the name. Missing scenes
            // get an empty one, so a play button can ask for its scene without building a real
            // mode.
            if (!engine::SceneManager::HasScene(scene)) engine::SceneManager::RegisterScene(scene, [](engine::Scene&) {});
        }
        world.NewScene("MainMenu");
    }
    // Cards hang under the persistent root, not under the world's scene, so paths start at the
    // card's own name. The result is null once a card has gone, which the back test relies on.
    GameObject* Card(const char* path) { return engine::SceneManager::Persistent()->FindByPath(path); }
    // Nothing checks for null here, so call it only while the card is shown.
    std::string TextAt(const char* path) { return Card(path)->GetComponent<engine::Text>()->text(); }

    game::HouseAdCards cards;
    testsupport::World world;
};

TEST_F(HouseAdCardsTest, EachInterstitialNamesItsModeAndItsButtonStartsIt) {
    struct Case {
        PromotedMode mode;
        const char* nameKey;
        const char* scene;
        bool survival, practice;
    };
    const Case cases[] = {{PromotedMode::IqTest, "menu_iqtest", "TestGame", false, false},
                          {PromotedMode::Survival, "menu_survival", "SurvivalGame", true, false},
                          {PromotedMode::Practice, "menu_practice", "PracticeGame", false, true}};
    std::set<std::string> titles;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        int closed = 0;
        // The counter is new in each pass, so a count of 1 below proves that this card closed
        // exactly once.
        cards.ShowInterstitialCard(c.mode, [&] { ++closed; });
        world.Step();
        EXPECT_EQ(engine::Time::timeScale, 0) << "the game under the card stands still";
        EXPECT_EQ(TextAt("AdInterstitial/panel/txtMode"), game::LocalizationText::GetText(c.nameKey));
        titles.insert(TextAt("AdInterstitial/panel/txtTitle"));
        ASSERT_TRUE(world.Tap(Card("AdInterstitial/panel/btnPlay")));
        EXPECT_EQ(closed, 1);
        // This is read before the next Step, while the load asked for by the tap is still pending.
        // The mode flags must already be set by then.
        EXPECT_EQ(engine::SceneManager::PendingLoad(), c.scene);
        EXPECT_EQ(game::GameHelper::survival, c.survival);
        EXPECT_EQ(game::GameHelper::practice, c.practice);
        world.Step();
        EXPECT_EQ(engine::Time::timeScale, 1);
    }
    // The set drops duplicates, so three entries mean three different titles.
    EXPECT_EQ(titles.size(), 3u) << "every card says something of its own mode";
}

TEST_F(HouseAdCardsTest, BackClosesTheInterstitialButNotTheConsentQuestion) {
    int closed = 0;
    cards.ShowInterstitialCard(PromotedMode::Survival, [&] { ++closed; });
    world.Step();
    EXPECT_TRUE(engine::HandleBack());
    world.Step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Card("AdInterstitial"), nullptr);
    EXPECT_EQ(engine::Time::timeScale, 1);

    int answers = 0;
    cards.ShowConsentDialog([&](bool) { ++answers; });
    world.Step();
    EXPECT_EQ(engine::Time::timeScale, 0);
    // Back reports the press as handled even though the question stays open, and the answer
    // callback must not run.
    EXPECT_TRUE(engine::HandleBack());
    world.Step();
    EXPECT_EQ(answers, 0);
    ASSERT_NE(Card("ConsentDialog"), nullptr) << "the question stays until it is answered";
    ASSERT_TRUE(world.Tap(Card("ConsentDialog/panel/btnAccept")));
    world.Step();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(engine::Time::timeScale, 1);
}

}  // namespace
