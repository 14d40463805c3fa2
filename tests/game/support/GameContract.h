#pragma once
// The contract every registered mini-game keeps, checked by playing it as the bot would:
// through the moves it offers for a right or a wrong answer, on its real template, with
// the mode controllers standing by. Each check returns what went wrong ("" when nothing),
// so that a test can also prove the checks catch a broken game.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/GameCatalogue.h"
#include "game/core/MiniGame.h"
#include "game/support/ModeStandIns.h"
#include "support/World.h"

namespace gametest {

class GameContract {
public:
    explicit GameContract(int index);

    std::string TemplateIsWired();
    // IQ test: right moves solve every repetition and hand over with 0.5 to 1.5 points each.
    std::string RightMovesSolveEveryRepetition();
    // IQ test: wrong moves (where the game has them) and time-outs score nothing.
    std::string WrongMovesScoreNothing();
    // Time scale 0, as under a help layer: the countdown stands still.
    std::string FrozenTimeFreezesTheCountdown();
    // Practice: the game plays its repetitions, marks each solved one, and hands over.
    std::string PracticePlaysAndMarksItsRepetitions();
    // Survival: a wrong answer ends the game exactly when the game's rules say so.
    std::string SurvivalEndsOnAWrongAnswerWhereItsRulesSay();
    // Its name and help text in every language of the table, and an icon that draws.
    std::string TextsAndIconAreThere();
    // The repetitions it plays in survival (0 when it never takes input).
    int SurvivalRepetitions();

    // On a canvas of this size (a window's shape): what a player can press on the board, on
    // its first board and on the one after a right answer, lies clear of the chrome (the
    // back and help buttons and the countdown bar), tested by taps all over the chrome.
    std::string BoardKeepsClearOfTheChrome(engine::Vec2 canvas);

    // A right move shows the one answer feedback, Right; a wrong move (where the game has
    // them) shows it Wrong, or a Miss ring for a tap that found nothing.
    std::string ShowsTheFeedbackOnARightAndAWrongMove();

    // Every check of play above, in order; the failures, none when the game keeps the
    // contract.
    std::vector<std::string> All();

private:
    // A fresh scene with the mode stand-ins and the game, in the mode the flags say.
    void Load(bool survival, bool practice);
    bool WaitForInput(float maxSeconds);
    void LetWorkersRun();
    void Perform(const game::MiniGame::BotMove& move);
    // Plays until the game hands over or gives up; returns the hand-over.
    std::string PlayThrough(bool right);
    // The pressable part of the board a tap at this canvas point would reach, if any.
    engine::GameObject* PressableAt(engine::Vec2 point);
    std::string Name() const;

    int index_;
    testsupport::World world_;
    ModeStandIns modes_;
    game::MiniGame* mini_ = nullptr;
};

// The indexes of the games the tests register (the app's and the tests' own), for the
// tests over every game.
std::vector<int> RegisteredGames();
// The indexes of the games the app registers: the games of the real binary.
std::vector<int> GamesOfTheBinary();
// The catalogue as the tests fill it: the app's games with the sounds their templates use,
// the tests' own games, then the extra registration, if any.
void RegisterTheGames();
// What is wrong with the catalogue RegisterTheGames makes: every refused registration and
// every index below Count() without a game. Empty when whole.
std::vector<std::string> CatalogueFailures();
// A test's name for a game parameter: its controller ("PictureSequencesGame").
std::string GameParamName(const ::testing::TestParamInfo<int>& param);
// A registration run after the app's games (a test's own game), or nullptr for none.
void SetExtraRegistration(std::function<void()> extra);

}  // namespace gametest
