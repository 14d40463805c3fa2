#pragma once
// A mini-game with nothing of its own: an empty board and one answer object, answered
// through the shared answer path. What it does is the shared contract under test.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/GameCatalogue.h"
#include "game/core/GameHelper.h"
#include "game/core/MiniGame.h"

namespace gametest {

class FakeMiniGame : public game::MiniGame {
public:
    int index = -1;          // the catalogue index it stands for
    float seconds = 40;      // its timer at every difficulty
    int boardsBuilt = 0;
    engine::GameObject* answer = nullptr;
    // Catalogue index of every fake that started to be played (not drawn on a help card), in
    // order, and the difficulty it started at (cleared by the tests).
    static inline std::vector<int> started;
    static inline std::vector<int> startedAt;

    void Answer(bool correct) { OnAnswer(0, correct); }
    float penalty() const { return rules.penalty[1]; }
    std::vector<BotMove> AutoplayMoves(bool) override { return {}; }

protected:
    void Start() override {
        if (!preview) {
            started.push_back(index);
            startedAt.push_back(game::GameHelper::difficulty);
        }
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
    fake->progressBar = engine::GameObject::Create("progress_bar", root)->AddComponent<engine::Image>();
    fake->loadingLayer = engine::GameObject::Create("loadingLayer", root);
    fake->loadingLayer->SetActive(false);
    fake->answer = engine::GameObject::Create("answer", root);
    return fake;
}

// Registers a fake in the catalogue at index k, standing in for that game: like the real
// game 0 it is left out of the IQ test at easy.
inline void RegisterFakeGame(int k, float seconds = 40) {
    game::GameInfo info;
    info.index = k;
    info.controller = "FakeMiniGame";
    info.build = [k, seconds](engine::GameObject* parent) { return MakeFakeGame(parent, k, seconds)->gameObject(); };
    info.nameKey = "game_name" + std::to_string(k);
    info.helpKey = "txt_game" + std::to_string(k);
    info.playedAtEasy = k != 0;
    game::GameCatalogue::Register(info);
}

}  // namespace gametest
