// The contract over every game the app registers: a game is tested here the moment its
// line is added to the catalogue. A second suite proves that the checks catch a game
// that breaks the contract.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/core/GameTemplate.h"
#include "game/support/GameContract.h"
#include "game/support/GameTest.h"

namespace {

using gametest::GameContract;

class EveryGameContractTest : public gametest::GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(EveryGameContractTest, KeepsTheContract) {
    GameContract contract(GetParam());
    for (const std::string& failure : contract.All()) ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryGameContractTest, ::testing::ValuesIn(gametest::RegisteredGames()),
                         gametest::GameParamName);

// Every window shape the game supports, as the canvas it gives (the window's size over the
// canvas scale, the 1280 x 720 reference fitting inside).
struct WindowShape {
    const char* name;
    engine::Vec2 canvas;
};
constexpr WindowShape kShapes[] = {{"4:3", {1280, 960}},   {"16:10", {1280, 800}},         {"16:9", {1280, 720}},
                                   {"21:9", {1680, 720}},  {"portrait 720x1280", {1280, 2275.6f}}};

TEST_P(EveryGameContractTest, KeepsItsBoardClearOfTheChromeAtEveryShape) {
    for (const WindowShape& shape : kShapes) {
        GameContract contract(GetParam());
        std::string failure = contract.BoardKeepsClearOfTheChrome(shape.canvas);
        EXPECT_EQ(failure, "") << "at " << shape.name;
    }
}

TEST(EveryGameCatalogueTest, TheBuildRegistersAtLeastTheTwoFirstGames) {
    std::vector<int> games = gametest::RegisteredGames();
    EXPECT_NE(std::find(games.begin(), games.end(), 0), games.end());
    EXPECT_NE(std::find(games.begin(), games.end(), 5), games.end());
}

// A game of two answer cards, "right" and "wrong", that can be told to break the contract.
enum class Fault { None, Unwired, WrongScores, NeverHandsOver, ClockIgnoresTimeScale };

class BrokenGame : public game::MiniGame {
public:
    Fault fault = Fault::None;
    engine::GameObject* right = nullptr;
    engine::GameObject* wrong = nullptr;

    BrokenGame() {
        timeLimit = 10;
        timeLeft = timeLimit;
    }
    std::vector<BotMove> AutoplayMoves(bool correct) override {
        if (stopped) return {};
        engine::GameObject* card = correct ? right : wrong;
        if (!card->GetComponent<engine::Button>()->interactable()) return {};
        return {{card}};
    }
    void FinishGame() override {
        if (fault != Fault::NeverHandsOver) MiniGame::FinishGame();
    }

protected:
    float TimeForDifficulty(int) const override { return 10; }
    void BuildBoard() override {
        ResetAnswer(right);
        ResetAnswer(wrong);
    }
    engine::GameObject* AnswerObject(int pos) override { return pos == 0 ? right : wrong; }
    void Update() override {
        if (fault != Fault::ClockIgnoresTimeScale) return MiniGame::Update();
        float scale = engine::Time::timeScale;
        engine::Time::timeScale = 1;
        engine::Time::deltaTime = engine::Time::unscaledDeltaTime;
        MiniGame::Update();
        engine::Time::timeScale = scale;
    }
};

void RegisterBrokenGame(int index, Fault fault) {
    game::GameInfo info;
    info.index = index;
    info.controller = "BrokenGame";
    info.build = [fault](engine::GameObject* parent) {
        auto* g = game::BeginGameTemplate<BrokenGame>(parent, "BrokenGame");
        g->fault = fault;
        g->right = game::AnswerCard(g->gameObject(), "right", game::ui::kCenter, {-200, 0}, {160, 160},
                                    [g] { g->OnAnswer(0, true); }).card;
        g->wrong = game::AnswerCard(g->gameObject(), "wrong", game::ui::kCenter, {200, 0}, {160, 160},
                                    [g] { g->OnAnswer(1, g->fault == Fault::WrongScores); }).card;
        game::FinishGameTemplate(*g);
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

class ContractCatchesBrokenGamesTest : public gametest::GameTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ContractCatchesBrokenGamesTest, ReportsTheFault) {
    // Registered at index 3 after the app's games, as a new game would be. Each check
    // loads the catalogue afresh, so the broken game comes in through the extra hook.
    gametest::SetExtraRegistration([fault = GetParam().fault] { RegisterBrokenGame(3, fault); });
    GameContract contract(3);
    std::vector<std::string> failures = contract.All();
    gametest::SetExtraRegistration(nullptr);

    std::string all;
    for (const std::string& f : failures) all += f + "\n";
    if (GetParam().fault == Fault::None) {
        EXPECT_TRUE(failures.empty()) << all;
    } else {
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

}  // namespace
