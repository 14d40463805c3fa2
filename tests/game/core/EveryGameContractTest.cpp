// The contract over every game the catalogue holds (the app's and the tests' own): a game
// is tested here the moment its line is added. Further suites prove that the checks catch
// a game that breaks the contract and a registration the catalogue refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "content/icons/IconCanvas.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/core/GameTemplate.h"
#include "game/support/GameContract.h"
#include "game/support/GameTest.h"

namespace {

using gametest::GameContract;

// The parameter is a catalogue index, not a game object, so each test has its own GameContract
// build what it needs from that number.
class EveryGameContractTest : public gametest::GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryGameContractTest, KeepsTheContract) {
    GameContract contract(GetParam());
    // All() hands back one string for each broken rule, and ADD_FAILURE does not stop the test, so
    // a single run lists everything that is wrong with a game.
    for (const std::string& failure : contract.All()) ADD_FAILURE() << failure;
}

TEST_P(EveryGameContractTest, HasItsNameHelpAndSkillsInEveryLanguageAndAnIconThatDraws) {
    GameContract contract(GetParam());
    // An empty string means that nothing is missing; comparing with "" makes GoogleTest print the
    // reason when something is.
    const std::string failure = contract.TextsAndIconAreThere();
    EXPECT_EQ(failure, "");
}

// GoogleTest calls RegisteredGames() while it builds its list of tests, before any fixture's SetUp
// has run, so that call must work without a fixture.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryGameContractTest, ::testing::ValuesIn(gametest::RegisteredGames()),
                         gametest::GameParamName);

// Every window shape the game supports, as the canvas it gives (the window's size over the
// canvas scale, the 1280 x 720 reference fitting inside).
struct WindowShape {
    const char* name;
    // In canvas units, not pixels. A 720 x 1280 window has the scale min(720/1280, 1280/720) =
    // 0.5625, which gives 1280 x 2275.6.
    engine::Vec2 canvas;
};
// One side always stays at the reference, 1280 wide or 720 high, and the other grows: 4:3 adds
// height (960), 21:9 adds width (1680).
constexpr WindowShape kShapes[] = {{"4:3", {1280, 960}},   {"16:10", {1280, 800}},         {"16:9", {1280, 720}},
                                   {"21:9", {1680, 720}},  {"portrait 720x1280", {1280, 2275.6f}}};

TEST_P(EveryGameContractTest, KeepsItsBoardClearOfTheChromeAtEveryShape) {
    for (const WindowShape& shape : kShapes) {
        // A new contract for each shape, so that no board fitted to one canvas is carried over to
        // the next.
        GameContract contract(GetParam());
        std::string failure = contract.BoardKeepsClearOfTheChrome(shape.canvas);
        EXPECT_EQ(failure, "") << "at " << shape.name;
    }
}

class EveryGameCatalogueTest : public gametest::GameTest {};

TEST_F(EveryGameCatalogueTest, TakesEveryRegistrationAndLeavesNoGap) {
    // The same CatalogueFailures() that the bad registrations below must trip has to come back
    // empty for the real games.
    for (const std::string& failure : gametest::CatalogueFailures()) ADD_FAILURE() << failure;
    const std::vector<int> games = gametest::RegisteredGames();
    // Fills the catalogue again right before the count is read, so that Count() speaks of the full
    // set and not of what an earlier call left behind.
    gametest::RegisterTheGames();
    EXPECT_EQ(game::GameCatalogue::Count(), static_cast<int>(games.size()));
}

// The tests add games of their own after the app's, as a new game is added, so that what
// follows from the number of games is tested with one more than the app has.
TEST_F(EveryGameCatalogueTest, HoldsTheTestsOwnGamesAfterTheAppsGames) {
    const std::vector<int> app = gametest::GamesOfTheBinary();
    const std::vector<int> all = gametest::RegisteredGames();
    // With no app games the prefix comparison below would hold for any list, so an empty list ends
    // the test here.
    ASSERT_FALSE(app.empty());
    EXPECT_GT(all.size(), app.size());
    // The app's games must be an exact prefix of the whole list: with app = {0, 1, 2}, the list
    // {0, 1, 2, 3} passes and {0, 1, 3, 2} does not.
    EXPECT_EQ(std::vector<int>(all.begin(), all.begin() + static_cast<long>(app.size())), app);
}

// A game of two answer cards, "right" and "wrong", that can be told to break the contract.
enum class Fault { None, Unwired, WrongScores, NeverHandsOver, ClockIgnoresTimeScale };

// With Fault::None it is a sound game. NeverHandsOver and ClockIgnoresTimeScale act in the
// overrides here; Unwired and WrongScores act in RegisterBrokenGame, where the cards and the
// progress bar are set up.
class BrokenGame : public game::MiniGame {
public:
    Fault fault = Fault::None;
    engine::GameObject* right = nullptr;
    engine::GameObject* wrong = nullptr;

    BrokenGame() {
        // The same 10 that TimeForDifficulty returns for every difficulty, so the clock starts
        // full and its limit does not change between rounds.
        timeLimit = 10;
        timeLeft = timeLimit;
    }
    std::vector<BotMove> AutoplayMoves(bool correct) override {
        // A stopped game takes no answers, so there is no move to offer; the empty list says so.
        if (stopped) return {};
        engine::GameObject* card = correct ? right : wrong;
        // A card that cannot be pressed at the moment gives no move either. Both cards must be set
        // by now, as the pointer is used unchecked.
        if (!card->GetComponent<engine::Button>()->interactable()) return {};
        return {{card}};
    }
    void FinishGame() override {
        // Swallowing the call keeps the base's ending from running, which the contract must report
        // as "did not hand over".
        if (fault != Fault::NeverHandsOver) MiniGame::FinishGame();
    }

protected:
    float TimeForDifficulty(int) const override { return 10; }
    // The two cards are made once, by the builder, and are only reset here for the next round. The
    // builder therefore has to set both before a board is built.
    void BuildBoard() override {
        ResetAnswer(right);
        ResetAnswer(wrong);
    }
    // The positions match the ones the cards pass to OnAnswer: 0 for the right card, 1 for the
    // wrong one.
    engine::GameObject* AnswerObject(int pos) override { return pos == 0 ? right : wrong; }
    void Update() override {
        if (fault != Fault::ClockIgnoresTimeScale) return MiniGame::Update();
        float scale = engine::Time::timeScale;
        // The base's Update runs as if the scale were 1, with the unscaled frame time: at scale 0,
        // a frame of 0.05 s still counts as 0.05 s. The contract must see the countdown move when
        // it should stand still.
        engine::Time::timeScale = 1;
        engine::Time::deltaTime = engine::Time::unscaledDeltaTime;
        MiniGame::Update();
        // The scale is shared by the whole engine, so it is put back once the base has run.
        engine::Time::timeScale = scale;
    }
};

// Sets no texts, skills or icon; the case without a fault still expects All() to report nothing,
// so these are left to the checks of TextsAndIconAreThere.
void RegisterBrokenGame(int index, Fault fault) {
    game::GameInfo info;
    info.index = index;
    info.controller = "BrokenGame";
    info.nameKey = "broken_name";
    info.helpKey = "broken_help";
    // The fault is captured by value because the catalogue keeps the builder and runs it after
    // this function has returned.
    info.build = [fault](engine::GameObject* parent) {
        auto* g = game::BeginGameTemplate<BrokenGame>(parent, "BrokenGame");
        g->fault = fault;
        // The cards are made between BeginGameTemplate and FinishGameTemplate, so that the game
        // has them by the time the template is finished. Centred at x = -200 and 200 and 160 wide,
        // they leave 240 units between them.
        g->right = game::AnswerCard(g->gameObject(), "right", game::ui::kCenter, {-200, 0}, {160, 160},
                                    [g] { g->OnAnswer(0, true); }).card;
        // The fault is read at the press. Under WrongScores this card reports its answer as right,
        // so a wrong move scores.
        g->wrong = game::AnswerCard(g->gameObject(), "wrong", game::ui::kCenter, {200, 0}, {160, 160},
                                    [g] { g->OnAnswer(1, g->fault == Fault::WrongScores); }).card;
        game::FinishGameTemplate(*g);
        // Comes after FinishGameTemplate, so that nothing done there can set the bar again.
        if (fault == Fault::Unwired) g->progressBar = nullptr;
        return g->gameObject();
    };
    game::GameCatalogue::Register(info);
}

struct BrokenCase {
    const char* name;
    Fault fault;
    const char* caught;  // part of the failure the contract must report
};

// Tests the contract itself: a check that never fails would let every game through unnoticed.
class ContractCatchesBrokenGamesTest : public gametest::GameTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ContractCatchesBrokenGamesTest, ReportsTheFault) {
    // Registered after the other games, as a new game would be. Each check loads the
    // catalogue afresh, so the broken game comes in through the extra hook.
    const int index = static_cast<int>(gametest::RegisteredGames().size());
    // The fault is copied into the hook now, and the hook stays in place until All() has finished,
    // since every reload of the catalogue needs it.
    gametest::SetExtraRegistration([index, fault = GetParam().fault] { RegisterBrokenGame(index, fault); });
    GameContract contract(index);
    std::vector<std::string> failures = contract.All();
    // The hook outlives the test unless it is cleared, and would add the broken game to the
    // catalogue of the tests that follow.
    gametest::SetExtraRegistration(nullptr);

    std::string all;
    for (const std::string& f : failures) all += f + "\n";
    // The sound game must give no failure at all; otherwise the faulty ones could be "caught" by a
    // check that complains about everything.
    if (GetParam().fault == Fault::None) {
        EXPECT_TRUE(failures.empty()) << all;
    } else {
        // Looks for a part of the joined text, so a fault may set off further failures as long as
        // the expected one is among them.
        EXPECT_NE(all.find(GetParam().caught), std::string::npos) << "expected '" << GetParam().caught << "' in:\n" << all;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, ContractCatchesBrokenGamesTest,
                         ::testing::Values(BrokenCase{"sound", Fault::None, ""},
                                           BrokenCase{"unwired", Fault::Unwired, "lacks progress_bar"},
                                           BrokenCase{"wrongScores", Fault::WrongScores, "wrong moves scored"},
                                           BrokenCase{"neverHandsOver", Fault::NeverHandsOver, "did not hand over"},
                                           BrokenCase{"clockIgnoresTimeScale", Fault::ClockIgnoresTimeScale,
                                                      "countdown moved"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A registration the catalogue refuses, or a catalogue with a hole, fails the tests, not
// only the log.
struct BadRegistration {
    const char* name;
    // Runs as the extra hook, when the other games are already in the catalogue; the cases rely on
    // that to find index 0 taken and Count() at the next free place.
    std::function<void()> registration;
    const char* caught;
};

// A complete entry, so that a case which spoils one thing fails for that thing only. It borrows
// the first game's keys and a shipped icon's name, and its shares add up to 1.
game::GameInfo PlainInfo(int index) {
    game::GameInfo info;
    info.index = index;
    info.controller = "PlainGame";
    // Builds a bare object without a mini-game on it, which is enough for checks that look at the
    // entry and not at play.
    info.build = [](engine::GameObject* parent) { return game::ui::Fill(parent, "PlainGame"); };
    info.nameKey = "game_name0";
    info.helpKey = "txt_game0";
    info.icon = "sequence";
    info.skills = {{game::Skill::Logic, 0.5f}, {game::Skill::Space, 0.5f}};
    info.skillsWhyKey = "skill_why0";
    return info;
}

// Call it inside the registration: Count() is then the first free index, so neither a taken index
// nor a gap can hide the fault under test. With 12 games in place it gives 12.
game::GameInfo Next(game::GameInfo info) {
    info.index = game::GameCatalogue::Count();
    return info;
}

class CatalogueChecksCatchBadRegistrationsTest : public gametest::GameTest,
                                                  public ::testing::WithParamInterface<BadRegistration> {};

TEST_P(CatalogueChecksCatchBadRegistrationsTest, ReportsIt) {
    gametest::SetExtraRegistration(GetParam().registration);
    // The hook has to be set before this call and cleared after it, as the catalogue is filled
    // within it.
    const std::vector<std::string> failures = gametest::CatalogueFailures();
    gametest::SetExtraRegistration(nullptr);
    std::string all;
    for (const std::string& f : failures) all += f + "\n";
    EXPECT_NE(all.find(GetParam().caught), std::string::npos) << "expected '" << GetParam().caught << "' in:\n" << all;
}

// The index cases: 0 is already held, kMaxGames lies one past the last allowed 99, -1 lies below
// the range, and Count() + 1 skips one place, so with 12 games it takes 13 and leaves 12 empty.
INSTANTIATE_TEST_SUITE_P(
    Registrations, CatalogueChecksCatchBadRegistrationsTest,
    ::testing::Values(
        BadRegistration{"takenIndex", [] { game::GameCatalogue::Register(PlainInfo(0)); }, "the index is taken by"},
        BadRegistration{"indexTooHigh", [] { game::GameCatalogue::Register(PlainInfo(game::GameCatalogue::kMaxGames)); },
                        "outside 0..99"},
        BadRegistration{"negativeIndex", [] { game::GameCatalogue::Register(PlainInfo(-1)); }, "outside 0..99"},
        BadRegistration{"gap", [] { game::GameCatalogue::Register(PlainInfo(game::GameCatalogue::Count() + 1)); },
                        "without a gap"},
        BadRegistration{"noKeys",
                        [] {
                            game::GameInfo info = Next(PlainInfo(0));
                            // One empty key is enough; the name key stays filled.
                            info.helpKey.clear();
                            game::GameCatalogue::Register(info);
                        },
                        "names no key"},
        BadRegistration{"noBuilder",
                        [] {
                            game::GameInfo info = Next(PlainInfo(0));
                            info.build = nullptr;
                            game::GameCatalogue::Register(info);
                        },
                        "no template builder"},
        BadRegistration{"textsThatAreNoTable",
                        [] {
                            game::GameInfo info = Next(PlainInfo(0));
                            // The TextKey element is never closed, so the XML breaks at the end
                            // tag of Texts.
                            info.texts = "<Texts><TextKey name=\"x\"><EN>x</EN></Texts>";
                            game::GameCatalogue::Register(info);
                        },
                        "its texts: the texts are not well-formed XML"},
        BadRegistration{"skillNamedTwice",
                        [] {
                            game::GameInfo info = Next(PlainInfo(0));
                            // The shares still add up to 1, which leaves the repeated skill as the
                            // only fault.
                            info.skills = {{game::Skill::Logic, 0.5f}, {game::Skill::Logic, 0.5f}};
                            game::GameCatalogue::Register(info);
                        },
                        "names a skill twice"},
        BadRegistration{"sharesThatAreNotAWhole",
                        [] {
                            game::GameInfo info = Next(PlainInfo(0));
                            // 0.5 + 0.3 = 0.8, with two different skills, so only the sum is
                            // wrong.
                            info.skills = {{game::Skill::Logic, 0.5f}, {game::Skill::Words, 0.3f}};
                            game::GameCatalogue::Register(info);
                        },
                        "add up to 0.8"},
        BadRegistration{"ownIconUnderAnIconsName",
                        [] {
                            game::GameInfo info = Next(PlainInfo(0));
                            // The entry keeps the icon name "sequence", which the content layer
                            // already draws; the circle itself is a proper drawing, so only the
                            // clash of names is left to report.
                            info.drawIcon = [](content::IconCanvas& c) { c.Circle({12, 12}, 8); };
                            game::GameCatalogue::Register(info);
                        },
                        "as one the content layer draws"}),
    [](const auto& info) { return std::string(info.param.name); });

// The texts and icon a game must bring.
struct IncompleteInfo {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything; each gets a
    // complete entry and damages it in place.
    void (*spoil)(game::GameInfo& info);
    const char* caught;
};

class InfoChecksCatchIncompleteGamesTest : public gametest::GameTest, public ::testing::WithParamInterface<IncompleteInfo> {};

TEST_P(InfoChecksCatchIncompleteGamesTest, ReportsIt) {
    const int index = static_cast<int>(gametest::RegisteredGames().size());
    gametest::SetExtraRegistration([index] {
        game::GameInfo info = PlainInfo(index);
        // GetParam() is read when the hook runs, which is within this test, as the hook is cleared
        // before the test ends.
        GetParam().spoil(info);
        game::GameCatalogue::Register(info);
    });
    GameContract contract(index);
    const std::string failure = contract.TextsAndIconAreThere();
    gametest::SetExtraRegistration(nullptr);
    // An empty "caught" marks the case that must pass. It needs its own branch because find("")
    // succeeds on any string and would accept every failure.
    if (*GetParam().caught == '\0') {
        EXPECT_EQ(failure, "");
    } else {
        EXPECT_NE(failure.find(GetParam().caught), std::string::npos) << "expected '" << GetParam().caught << "' in: " << failure;
    }
}

// The expected texts name the first languages that lack the key: EN, ES when no table has it, and
// ES, CAT when the game brings English alone.
INSTANTIATE_TEST_SUITE_P(
    Infos, InfoChecksCatchIncompleteGamesTest,
    ::testing::Values(
        IncompleteInfo{"complete", [](game::GameInfo&) {}, ""},
        IncompleteInfo{"nameInNoTable", [](game::GameInfo& i) { i.nameKey = "plain_name"; },
                       "no text for \"plain_name\" in EN, ES"},
        IncompleteInfo{"ownTextsInEnglishOnly",
                       [](game::GameInfo& i) {
                           i.nameKey = "plain_name";
                           i.texts = "<Texts><TextKey name=\"plain_name\"><EN>Plain</EN></TextKey></Texts>";
                       },
                       "no text for \"plain_name\" in ES, CAT"},
        IncompleteInfo{"ownTextUnderAShippedKey",
                       [](game::GameInfo& i) {
                           // The help key already has a shipped text, so the game's second one
                           // must be reported and not quietly take its place.
                           i.texts = "<Texts><TextKey name=\"txt_game0\"><EN>Again</EN></TextKey></Texts>";
                       },
                       "no text for \"txt_game0\" in EN"},
        IncompleteInfo{"noSkills", [](game::GameInfo& i) { i.skills.clear(); }, "names no skill"},
        IncompleteInfo{"whyInNoTable", [](game::GameInfo& i) { i.skillsWhyKey = "plain_why"; }, "no text for \"plain_why\" in EN"},
        IncompleteInfo{"iconDrawnNowhere", [](game::GameInfo& i) { i.icon = "plainIcon"; }, "is drawn nowhere"},
        IncompleteInfo{"emptyOwnIcon",
                       [](game::GameInfo& i) {
                           // A name of its own, since drawing under "sequence" would be refused
                           // for the clash; what remains to catch is that the drawing puts nothing
                           // on the canvas.
                           i.icon = "plainIcon";
                           i.drawIcon = [](content::IconCanvas&) {};
                       },
                       "is (nearly) empty"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
