#pragma once
// The IQ test: nine different games (eight at easy) in random order; every solved
// repetition adds its points, and the test ends on the results layer with eight times
// their sum.
#include <string>
#include <vector>

#include "game/core/GameHost.h"

namespace engine {
class AudioSource;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class TestGame : public GameHost {
public:
    static inline float& SCORE = GameHost::testScore;
    static void AddPointsToScore(float num) { SCORE += num; }
    // A catalogue game to play alone instead of a drawn test (-1: a normal test). Read
    // once, by the next test that starts.
    static inline int onlyGame = -1;

    // Entry k of both lists is a catalogue game index; its help key is listHelpGames[k].
    std::vector<int> templateGames;
    std::vector<int> templateGamesEasy;
    std::vector<std::string> listHelpGames;
    std::vector<int> listRandomNormal;
    std::vector<int> listRandomEasy;
    std::vector<int> listGames;        // catalogue game index of each game of this test, in play order
    std::vector<int> listRandomGames;  // list entry number of each game of this test, in play order
    int GAMES_TO_PLAY = 9;
    int ACTUAL_TEST = 0;

    engine::GameObject* zoneAddGames = nullptr;
    engine::GameObject* loadingLayer = nullptr;
    engine::GameObject* helpLayer = nullptr;
    engine::Text* txtHelp = nullptr;
    engine::Text* txtHelpTitle = nullptr;
    engine::Text* txtShowHelp = nullptr;
    engine::GameObject* winLayer = nullptr;
    engine::AudioSource* audioSrcMusica = nullptr;

    // Fills the two template lists with the games that exist, in the order of the help
    // keys: "txt_game1" .. "txt_game13", then "txt_game0" (easy: without game 0).
    void ConfigureFromCatalogue();

    void NextGame();
    Kind HostKind() const override { return Kind::Test; }
    void OnGameFinished() override { NextGame(); }
    engine::Sequence LoadGame(int numGame);
    engine::Sequence OpenWinLayer(float time);
    void OnClickOpenHELP();
    void OnClickCloseHELP();
    void OnClickNoMostrar();

    // The catalogue index of the game being played (-1 before the first).
    int CurrentGameIndex() const;

protected:
    void Start() override;

private:
    bool recorded_ = false;  // this test goes into the history when it ends
};

}  // namespace game
