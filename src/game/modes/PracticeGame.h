#pragma once
// Practice: one game chosen from the game menu, six repetitions (the word search: one
// board), each marked solved or not, then back to the menu.
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameHost.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class PracticeGame : public GameHost {
public:
    std::vector<std::string> listHelpGames;  // "txt_game0" .. "txt_game13"
    engine::GameObject* gamesLayer = nullptr;
    engine::GameObject* zoneAddGames = nullptr;
    engine::GameObject* loadingLayer = nullptr;
    engine::GameObject* helpLayer = nullptr;
    engine::Text* txtHelp = nullptr;
    engine::Text* txtHelpTitle = nullptr;
    engine::GameObject* winLayer = nullptr;
    engine::GameObject* btnExit = nullptr;
    engine::GameObject* btnExitToPractice = nullptr;
    engine::AudioSource* audioSrcMusica = nullptr;
    engine::AudioSource* audioSrc = nullptr;
    std::shared_ptr<engine::AudioClip> soundTouch;

    // A game to start as soon as the mode opens (a direct start from the command line).
    static inline int startWithGame = -1;

    PracticeGame();
    void OnClickLoadGame(int numGame);
    engine::Sequence LoadGame(int numGame);
    void FinishGame();
    Kind HostKind() const override { return Kind::Practice; }
    void OnGameFinished() override { FinishGame(); }
    engine::Sequence OpenWinLayer(float time);
    void OnClickExitToPractice();
    void ShowMenuGames();
    void ShowExitToMenu();
    void ShowExitToPractice();
    void OnClickOpenHELP();
    void OnClickCloseHELP();

    int CurrentGameIndex() const { return currentGame_; }

protected:
    void Start() override;

private:
    int currentGame_ = -1;
};

}  // namespace game
