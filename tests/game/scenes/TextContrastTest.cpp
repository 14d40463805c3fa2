// The texts of the menu, the tables and the parents' area as they are drawn, on what they
// are drawn over: each reads at WCAG AA's 4.5:1 at least. Measured on the picture, so a
// dimming layer over a label or a pale face under it counts as the player sees it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/icons/IconFactory.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Device.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShapingBudget.h"
#include "engine/ui/Text.h"
#include "game/core/Palette.h"
#include "game/results/ResultsLayer.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/SurvivalScene.h"
#include "game/scores/RunHistory.h"
#include "game/shell/MainMenu.h"
#include "game/shell/ParentalScreen.h"
#include "game/support/GameTest.h"
#include "services/ads/AdsSdk.h"
#include "support/World.h"

namespace {

// Relative luminance of an sRGB pixel (0xRRGGBB).
double Luminance(uint32_t rgb) {
    auto channel = [](uint32_t v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

double Contrast(uint32_t a, uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class TextContrastTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Device::SetHeadless(true);
        services::AdsSdk::Configure({});
        content::RegisterIconProvider();
        for (const char* name : {"TestGame", "SurvivalGame", "MainMenu", "ParentalScreen", "PracticeGame"}) {
            engine::SceneManager::RegisterScene(name, [](engine::Scene&) {});
        }
        engine::Renderer::SetBackdrop(game::palette::backgroundTop, game::palette::backgroundBottom);
        world_.EnableRendering();
    }
    void TearDown() override {
        world_.NewScene("Empty");
        services::AdsSdk::Configure({});
        engine::Device::SetHeadless(false);
        GameTest::TearDown();
    }

    // The label's ink against what is under it: the commonest colour of its box is the
    // ground, the pixel that differs from it most is the ink.
    double LabelContrast(const std::string& path) {
        engine::GameObject* o = world_.scene().FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) return 0;
        auto* text = o->GetComponent<engine::Text>();
        EXPECT_TRUE(text && !text->text().empty() && o->activeInHierarchy()) << path << " shows no text";
        const SDL_Rect box = world_.renderer()->ToPixels(o->transform()->WorldRect());
        SDL_Surface* s = world_.surface();
        std::map<uint32_t, int> counts;
        std::vector<uint32_t> pixels;
        for (int y = std::max(0, box.y); y < std::min(s->h, box.y + box.h); ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = std::max(0, box.x); x < std::min(s->w, box.x + box.w); ++x) {
                const uint32_t rgb = row[x] & 0xFFFFFF;
                ++counts[rgb];
                pixels.push_back(rgb);
            }
        }
        uint32_t ground = 0;
        int most = 0;
        for (const auto& [rgb, n] : counts) {
            if (n > most) most = n, ground = rgb;
        }
        double best = 1;
        for (uint32_t rgb : pixels) best = std::max(best, Contrast(rgb, ground));
        return best;
    }

    void Show(const char* scene, const std::function<void(engine::Scene&)>& build, const std::function<void()>& then = {}) {
        world_.NewScene(scene, build);
        world_.Step(2, 0.05f);
        if (then) then();
        engine::ShapingBudget::RequireCompleteFrame();
        world_.Step(2, 0.05f);
    }

    testsupport::World world_;
};

TEST_F(TextContrastTest, RestyledTextsReadAtFourAndAHalfToOneOnWhatTheyAreDrawnOver) {
    Show("MainMenu", game::BuildMainMenuScene);
    // "Easy" and "Hard" on the pale faces of the tabs not chosen, and the menu's quiet texts.
    for (const char* path : {"Canvas/difficulty/btnDiff1/ImagenSmall/txt", "Canvas/difficulty/btnDiff3/ImagenSmall/txt",
                             "Canvas/difficulty/btnDiff2/Imagen/txt", "Canvas/difficulty/txtDiff", "Canvas/txtStreak",
                             "Canvas/txtParental", "Canvas/helpOption/btnToggle/txtShowHelp", "Canvas/btnRanking/Text",
                             "Canvas/btnProgress/Text", "Canvas/btnIQTest/Text"}) {
        EXPECT_GE(LabelContrast(path), 4.5) << path;
    }
    // The tables: the tabs chosen and not, the difficulty written out.
    world_.scene().FindObjectOfType<game::MainMenu>()->OpenLeaderboard();
    engine::ShapingBudget::RequireCompleteFrame();
    world_.Step(2, 0.05f);
    for (const char* path : {"Canvas/leaderboardLayer/card/btnTipoRanking0/txt", "Canvas/leaderboardLayer/card/btnTipoRanking1/txt",
                             "Canvas/leaderboardLayer/card/btnChangeLeaderboard/BtnLocal/txt",
                             "Canvas/leaderboardLayer/card/btnChangeLeaderboard/BtnOnline/txt",
                             "Canvas/leaderboardLayer/card/diff/txt", "Canvas/leaderboardLayer/card/diff/2/label"}) {
        EXPECT_GE(LabelContrast(path), 4.5) << path;
    }
    // Progress: its tabs and the chart's scale and dates on the chart's pale ground.
    game::RunRecord run;
    run.mode = "iq";
    run.difficulty = 2;
    run.score = 80;
    run.playedAt = 1780000000;
    game::RunHistory::Append(run);
    world_.scene().FindByPath("Canvas/leaderboardLayer")->SetActive(false);
    world_.scene().FindObjectOfType<game::MainMenu>()->OpenProgress();
    engine::ShapingBudget::RequireCompleteFrame();
    world_.Step(2, 0.05f);
    for (const char* path : {"Canvas/progressLayer/card/content/tabIq/txt", "Canvas/progressLayer/card/content/tabSurvival/txt",
                             "Canvas/progressLayer/card/content/scores/chart/scale2", "Canvas/progressLayer/card/content/scores/chart/date0",
                             "Canvas/progressLayer/card/content/scores/txtAverage"}) {
        EXPECT_GE(LabelContrast(path), 4.5) << path;
    }
    game::RunHistory::DeleteAll();
    // The survival offer: what the count's end brings, under the count.
    Show("SurvivalGame", game::BuildSurvivalScene);
    for (const char* path : {"Canvas/rwScreen/Alert/txtStarts", "Canvas/rwScreen/Alert/txtMsg", "Canvas/rwScreen/Alert/btnNo/Text",
                             "Canvas/rwScreen/Alert/timerRing/txtTimer"}) {
        EXPECT_GE(LabelContrast(path), 4.5) << path;
    }
    // The parents' area: the delete button's warning red, on its soft face and in the dialog.
    Show("ParentalScreen", game::BuildParentalScreenScene);
    for (const char* path : {"Canvas/card/btnDelete/Text", "Canvas/card/btnExport/Text", "Canvas/card/txtDataTitle"}) {
        EXPECT_GE(LabelContrast(path), 4.5) << path;
    }
    world_.scene().FindObjectOfType<game::ParentalScreen>()->OnClickDelete();
    engine::ShapingBudget::RequireCompleteFrame();
    world_.Step(2, 0.05f);
    for (const char* path : {"Canvas/dialogDelete/card/btnYes/Text", "Canvas/dialogDelete/card/btnNo/Text"}) {
        EXPECT_GE(LabelContrast(path), 4.5) << path;
    }
}

}  // namespace
