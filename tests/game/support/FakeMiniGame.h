#pragma once
// A mini-game with nothing of its own: an empty board, one answer object, and the
// reference game's answer handler (accepted press stops the clock; right: points and
// ResetLevel; wrong: the penalty, play goes on, survival ends the game). What it does
// beyond that is the shared contract under test.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/GameHelper.h"
#include "game/core/MiniGame.h"

namespace gametest {

class FakeMiniGame : public game::MiniGame {
public:
    int index = -1;          // the catalogue index it stands for
    float seconds = 40;      // its timer at every difficulty
    float penalty = 20;
    int boardsBuilt = 0;
    engine::GameObject* answer = nullptr;
    // Catalogue index of every fake that started, in order (cleared by the tests).
    static inline std::vector<int> started;

    void Answer(bool correct) {
        if (STOP_GAME) return;
        STOP_GAME = true;
        if (correct) {
            AddPoints();
            AnimacionAcierto(0);
            StartCoroutine(ResetLevel());
        } else {
            timeLeft -= penalty;
            AnimacionFallo(0);
            STOP_GAME = false;
            if (game::GameHelper::SURVIVOR) FinishSurvivor();
        }
    }
    std::vector<engine::GameObject*> AutoplayTaps(bool) override { return {}; }

protected:
    void Start() override {
        started.push_back(index);
        MiniGame::Start();
    }
    float TimeForDifficulty(int) const override { return seconds; }
    void BuildBoard() override { ++boardsBuilt; }
    engine::GameObject* AnswerObject(int) override { return answer; }
};

// A fake game object under parent, with its bar, its cover and its answer wired as a
// template would.
inline FakeMiniGame* MakeFakeGame(engine::GameObject* parent, int index = -1, float seconds = 40) {
    engine::GameObject* root = engine::GameObject::Create("fake" + std::to_string(index), parent);
    auto* fake = root->AddComponent<FakeMiniGame>();
    fake->index = index;
    fake->seconds = seconds;
    fake->progress_bar = engine::GameObject::Create("progress_bar", root)->AddComponent<engine::Image>();
    fake->loadingLayer = engine::GameObject::Create("loadingLayer", root);
    fake->loadingLayer->SetActive(false);
    fake->answer = engine::GameObject::Create("answer", root);
    return fake;
}

}  // namespace gametest
