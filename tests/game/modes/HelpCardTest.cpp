// The help card shows the game it explains: the game's own icon, its board drawn small from
// a fixed seed (a real board that takes no taps and leaves the run's generator alone), and a
// text that wraps at 22 to 24 px in every language rather than shrinking to one small line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/icons/IconFactory.h"
#include "engine/core/Random.h"
#include "engine/platform/Device.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameCatalogue.h"
#include "game/core/LocalizationText.h"
#include "game/core/MiniGame.h"
#include "game/core/SystemLanguage.h"
#include "game/core/UiKit.h"
#include "game/modes/HelpPreview.h"
#include "game/modes/ModeLayers.h"
#include "game/support/GameContract.h"
#include "game/support/GameTest.h"
#include "support/World.h"

namespace {

class HelpCardTest : public gametest::GameTest {
protected:
    // Icons and games are registered before a test builds a card, since the tests loop over the
    // catalogue and look up its icons.
    void SetUp() override {
        GameTest::SetUp();
        engine::Device::SetHeadless(true);
        content::RegisterIconProvider();
        gametest::RegisterTheGames();
    }
    // The language and the headless flag outlive a test, so both are put back; the wrapping test,
    // for one, ends with AL applied.
    void TearDown() override {
        world.NewScene("Empty");
        game::ApplyLanguage("EN");
        engine::Device::SetHeadless(false);
        GameTest::TearDown();
    }
    // Builds the card in a new scene, fills in its text and board, and only then shows it. The
    // returned struct points into that scene, so it must not be used after the next Open or
    // NewScene.
    game::HelpLayer Open(int gameIndex) {
        world.NewScene("Help");
        game::HelpLayer help = game::BuildHelpLayer(game::ui::Fill(nullptr, "Canvas"), [] {}, [] {});
        help.text->SetText(game::LocalizationText::GetText(game::GameCatalogue::HelpKey(gameIndex)));
        game::ShowGameInHelp(help, gameIndex);
        help.layer->SetActive(true);
        return help;
    }
    testsupport::World world;
};

TEST_F(HelpCardTest, EveryHelpTextWrapsAtTwentyTwoToTwentyFourPixelsInEveryLanguage) {
    const std::vector<std::string> languages = {"EN", "ES", "PT", "CAT", "IN", "TU", "RU", "EG", "IND", "JA", "CH", "FR", "IT", "AL"};
    for (const std::string& language : languages) {
        // The language is applied before the card is built and before any text is looked up, so
        // both use it.
        game::ApplyLanguage(language);
        world.NewScene("Help");
        game::HelpLayer help = game::BuildHelpLayer(game::ui::Fill(nullptr, "Canvas"), [] {}, [] {});
        // The box is measured once per language, and every game's text has to fit the same one.
        const engine::Rect box = help.text->transform()->WorldRect();
        for (int k : game::GameCatalogue::Available()) {
            help.text->SetText(game::LocalizationText::GetText(game::GameCatalogue::HelpKey(k)));
            // The casts drop the fraction, so a box 300.7 wide is tested as 300 and the text never
            // gets more room than it has.
            const engine::TextFit fit = help.text->FitIn(static_cast<int>(box.width), static_cast<int>(box.height));
            EXPECT_TRUE(fit.fits) << language << ", game " << k << ": the help text does not fit its box";
            EXPECT_GE(fit.pixelSize, 22) << language << ", game " << k;
            EXPECT_LE(fit.pixelSize, 24) << language << ", game " << k;
        }
    }
}

TEST_F(HelpCardTest, TheCardShowsTheGamesIconAndARealBoardThatTakesNoTapsAndLeavesTheRunsDrawsAlone) {
    for (int k : game::GameCatalogue::Available()) {
        SCOPED_TRACE(k);
        engine::Random::Seed(99);
        // A copy of the generator's state right after seeding; it later tells which number the run
        // should draw next.
        const engine::Pcg32 before = engine::Random::Global();
        game::HelpLayer help = Open(k);
        world.Step(3, 0.05f);
        EXPECT_EQ(help.icon->SpriteName(), std::string("icon/").append(game::GameCatalogue::Icon(k)));

        const std::vector<game::MiniGame*> games = help.preview->gameObject()->GetComponentsInChildren<game::MiniGame>();
        // Stops here on any other count, because games[0] is read next.
        ASSERT_EQ(games.size(), 1u);
        game::MiniGame* board = games[0];
        EXPECT_TRUE(board->preview);
        EXPECT_TRUE(board->stopped) << "a preview is never played";
        EXPECT_EQ(board->currentRepetition, 1) << "its first board is up";
        // Nothing on it can be pressed: a tap at its centre reaches no part of it.
        const engine::Vec2 centre = help.preview->transform()->WorldRect().center();
        engine::GameObject* hit = engine::Canvas::Raycast(world.scene(), centre);
        // Climbs from the object that was hit up to the root, so a hit on a card inside the board
        // counts too. When nothing was hit the loop does not run, which is a pass.
        for (engine::GameObject* o = hit; o; o = o->parent()) EXPECT_NE(o, board->gameObject()) << "the board took a tap";
        // Both sides draw from copies, so the check itself does not move the global generator. A
        // single draw by the preview would put this copy one step ahead of the expected one.
        engine::Pcg32 after = engine::Random::Global();
        engine::Pcg32 expected = before;
        EXPECT_EQ(after.Next(), expected.Next()) << "the preview drew from the run's generator";

        // Closing the card takes the board away at once.
        help.layer->SetActive(false);
        EXPECT_FALSE(board->gameObject()->activeInHierarchy());
    }
}

TEST_F(HelpCardTest, ThePreviewIsTheSameBoardEveryTime) {
    // Picture sequences: the answers' pictures name the board.
    const int k = 0;
    // Opens the card anew on each call and joins the sprite names in tree order, so two boards
    // compare as two strings.
    auto names = [&] {
        game::HelpLayer help = Open(k);
        world.Step(3, 0.05f);
        const std::vector<engine::Image*> images = help.preview->gameObject()->GetComponentsInChildren<engine::Image>();
        std::string all;
        // The separator keeps names apart: without it "a", "bc" and "ab", "c" would join to the
        // same string.
        for (engine::Image* image : images) all += image->SpriteName() + ";";
        return all;
    };
    engine::Random::Seed(1);
    const std::string first = names();
    // A different seed from the first call: a preview that used the global generator would most
    // likely show other pictures now.
    engine::Random::Seed(2);
    EXPECT_EQ(names(), first);
    // Guards against an empty pass, as two previews without any pictures would also compare equal.
    EXPECT_NE(first.find("seq"), std::string::npos) << "a real puzzle's pictures: " << first;
}

}  // namespace
