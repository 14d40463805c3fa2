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

class PracticeMode : public GameHost {
public:
    engine::GameObject* gamesLayer = nullptr;
    engine::GameObject* gameZone = nullptr;
    engine::GameObject* loadingLayer = nullptr;
    engine::GameObject* helpLayer = nullptr;
    engine::Text* helpLabel = nullptr;
    engine::Text* helpTitleLabel = nullptr;
    engine::GameObject* resultsLayer = nullptr;
    engine::GameObject* exitButton = nullptr;
    engine::GameObject* exitToPracticeButton = nullptr;
    engine::AudioSource* musicSource = nullptr;
    engine::AudioSource* audioSource = nullptr;
    std::shared_ptr<engine::AudioClip> touchSound;

    // A game to start as soon as the mode opens (a direct start from the command line).
    static inline int startWithGame = -1;

    void OnClickLoadGame(int gameIndex);
    engine::Sequence LoadGame(int gameIndex);
    void FinishGame();
    Kind HostKind() const override { return Kind::Practice; }
    void OnGameFinished() override { FinishGame(); }
    engine::Sequence OpenResultsLayer(float time);
    void OnClickExitToPractice();
    void ShowGameMenu();
    void ShowExitToMenu();
    void ShowExitToPractice();
    void OpenHelp();
    void CloseHelp();

    int CurrentGameIndex() const { return currentGame_; }

protected:
    void Start() override;

private:
    int currentGame_ = -1;
};

}  // namespace game
