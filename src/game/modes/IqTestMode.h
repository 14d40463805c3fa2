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

class IqTestMode : public GameHost {
public:
    static inline float& score = GameHost::iqTestScore;
    static void AddPointsToScore(float points) { score += points; }
    // A catalogue game to play alone instead of a drawn test (-1: a normal test). Read
    // once, by the next test that starts.
    static inline int onlyGame = -1;

    // Entry k of both lists is a catalogue game index; its help key is helpKeys[k].
    std::vector<int> normalGames;
    std::vector<int> easyGames;
    std::vector<std::string> helpKeys;
    std::vector<int> normalOrder;
    std::vector<int> easyOrder;
    std::vector<int> chosenGames;        // catalogue game index of each game of this test, in play order
    std::vector<int> chosenEntries;  // list entry number of each game of this test, in play order
    int gamesToPlay = 9;
    int currentGame = 0;

    engine::GameObject* gameZone = nullptr;
    engine::GameObject* loadingLayer = nullptr;
    engine::GameObject* helpLayer = nullptr;
    engine::Text* helpLabel = nullptr;
    engine::Text* helpTitleLabel = nullptr;
    engine::Text* noShowLabel = nullptr;
    engine::GameObject* resultsLayer = nullptr;
    engine::AudioSource* musicSource = nullptr;

    // Fills the two template lists with the games that exist, in the order of the help
    // keys: "txt_game1" .. "txt_game13", then "txt_game0" (easy: without game 0).
    void ConfigureFromCatalogue();

    void NextGame();
    Kind HostKind() const override { return Kind::IqTest; }
    void OnGameFinished() override { NextGame(); }
    engine::Sequence LoadGame(int gameNumber);
    engine::Sequence OpenResultsLayer(float time);
    void OpenHelp();
    void CloseHelp();
    void TurnHelpOff();

    // The catalogue index of the game being played (-1 before the first).
    int CurrentGameIndex() const;

protected:
    void Start() override;

private:
    bool recorded_ = false;  // this test goes into the history when it ends
};

}  // namespace game
