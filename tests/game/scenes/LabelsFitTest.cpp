// Every label of the menu, the parents' area, the practice menu and the results, in every
// language the game speaks: laid out as it is drawn (shrinking on one line down to the
// small size before wrapping), it fits its box and no line ends inside a word. Hidden
// labels (dialogs, layers) are checked too, in the boxes they show in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/platform/Device.h"
#include "engine/core/MainThread.h"
#include "engine/render/TextShaper.h"
#include "engine/ui/Text.h"
#include "game/core/LocalizationText.h"
#include "game/core/SystemLanguage.h"
#include "game/core/UiKit.h"
#include "game/results/ResultsLayer.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/PracticeScene.h"
#include "game/shell/ParentalScreen.h"
#include "services/ads/AdsSdk.h"
#include "support/World.h"
#include "game/support/GameContract.h"
#include "game/support/GameTest.h"

namespace {

using engine::GameObject;

// Every text in the tree, hidden ones included.
void CollectTexts(GameObject* node, std::vector<engine::Text*>& out) {
    for (auto& c : node->components()) {
        if (auto* text = dynamic_cast<engine::Text*>(c.get())) out.push_back(text);
    }
    for (auto& child : node->children()) CollectTexts(child.get(), out);
}

std::string PathOf(const GameObject* o) {
    std::string path = o->name();
    for (const GameObject* p = o->parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
    return path;
}

class LabelsFitTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Device::SetHeadless(true);
        services::AdsSdk::Configure({});
        // The screens these scenes would go to are not under test.
        for (const char* name : {"TestGame", "SurvivalGame", "MainMenu", "ParentalScreen", "PracticeGame"}) {
            engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
        }
    }
    void TearDown() override {
        world_.NewScene("Empty");
        game::ApplyLanguage("EN");
        services::AdsSdk::Configure({});
        engine::Device::SetHeadless(false);
        GameTest::TearDown();
    }

    // Lays out every label of the current scene as Text::Draw does at scale 1.
    void ExpectLabelsFit(const std::string& screen, const std::string& language) {
        std::vector<engine::Text*> texts;
        CollectTexts(world_.scene().root(), texts);
        ASSERT_FALSE(texts.empty());
        for (engine::Text* text : texts) {
            if (text->text().empty()) continue;
            const engine::Rect box = text->transform()->WorldRect();
            const engine::TextFit fit = text->FitIn(static_cast<int>(box.width), static_cast<int>(box.height));
            EXPECT_TRUE(fit.fits) << screen << " in " << language << ": " << PathOf(text->gameObject()) << " \""
                                  << text->text() << "\" does not fit " << box.width << " x " << box.height;
        }
    }

    testsupport::World world_;
};

TEST_F(LabelsFitTest, EveryLabelFitsItsBoxInEveryLanguage) {
    const std::vector<std::string> languages = {"EN", "ES", "PT", "CAT", "IN", "TU", "RU", "EG", "IND", "JA", "CH", "FR", "IT", "AL"};
    struct Screen {
        const char* name;
        std::function<void(engine::Scene&)> build;
    };
    const std::vector<Screen> screens = {
        {"the menu", game::BuildMainMenuScene},
        {"the parents' area", game::BuildParentalScreenScene},
        {"the practice menu", game::BuildPracticeScene},
        {"the results", [](engine::Scene&) { game::BuildResultsLayer(game::ui::Fill(nullptr, "Canvas"))->SetActive(false); }},
    };
    gametest::RegisterTheGames();  // the practice menu names each, the tests' own game too
    for (const std::string& language : languages) {
        game::ApplyLanguage(language);
        for (const Screen& screen : screens) {
            world_.NewScene(screen.name, screen.build);
            world_.Step(2, 0.05f);
            ExpectLabelsFit(screen.name, language);
        }
    }
}

}  // namespace

namespace {

// The first picture of a screen shows every label: none is left for a later frame.
TEST(FirstFrameTest, TheMenusFirstFrameDrawsEveryLabel) {
    gametest::ResetGameState();
    testsupport::World world;
    services::AdsSdk::Configure({});
    for (const char* name : {"TestGame", "SurvivalGame", "ParentalScreen", "PracticeGame"}) {
        engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
    }
    world.EnableRendering();
    world.NewScene("MainMenu", game::BuildMainMenuScene);
    world.Step(1);
    std::vector<engine::Text*> texts;
    CollectTexts(world.scene().root(), texts);
    int shown = 0;
    for (engine::Text* text : texts) {
        if (!text->gameObject()->activeInHierarchy() || text->text().empty()) continue;
        EXPECT_GT(text->LastWidth(), 0) << PathOf(text->gameObject()) << " \"" << text->text() << "\" is not drawn";
        ++shown;
    }
    EXPECT_GT(shown, 10);
    world.NewScene("Empty");
    gametest::ResetGameState();
}

}  // namespace
