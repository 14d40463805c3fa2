#pragma once
// The three mode controllers, present in the scene but disabled: a game finds them as it
// would in a real mode scene, while their own start-up (which resets scores, sets
// survival, starts loading games) stays out of the way. Each has the layers its
// hand-over operations touch, and reports which of them a game called.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "game/modes/PracticeMode.h"
#include "game/modes/SurvivalMode.h"
#include "game/modes/IqTestMode.h"

namespace gametest {

struct ModeStandIns {
    game::IqTestMode* test = nullptr;
    game::SurvivalMode* survival = nullptr;
    game::PracticeMode* practice = nullptr;

    // "IqTestMode.NextGame", "SurvivalMode.NextGame", "SurvivalMode.FinishGame",
    // "PracticeMode.FinishGame", joined by "+" when more than one was called; "" for none.
    std::string Called() const {
        std::string out;
        auto add = [&](const char* what) {
            if (!out.empty()) out += '+';
            out += what;
        };
        if (test->currentGame != 0) add("IqTestMode.NextGame");
        // With one game to play, NextGame moves on to the end; FinishGame alone starts
        // the results wait without moving on.
        if (survival->currentGame != 0) add("SurvivalMode.NextGame");
        else if (engine::Sequences::RunningCount(survival) > 0) add("SurvivalMode.FinishGame");
        if (engine::Sequences::RunningCount(practice) > 0) add("PracticeMode.FinishGame");
        return out;
    }
};

inline ModeStandIns MakeModeStandIns(engine::GameObject* parent = nullptr) {
    using engine::GameObject;
    GameObject* modes = GameObject::Create("modes", parent);
    auto layer = [&](const char* name) {
        GameObject* o = GameObject::Create(name, modes);
        o->SetActive(false);
        return o;
    };
    ModeStandIns s;
    s.test = GameObject::Create("TestGame", modes)->AddComponent<game::IqTestMode>();
    s.test->gamesToPlay = 1;
    s.test->resultsLayer = layer("testWin");
    s.test->SetEnabled(false);

    s.survival = GameObject::Create("SurvivalGame", modes)->AddComponent<game::SurvivalMode>();
    s.survival->gamesToPlay = 1;
    s.survival->resultsLayer = layer("survivalWin");
    s.survival->SetEnabled(false);

    s.practice = GameObject::Create("PracticeGame", modes)->AddComponent<game::PracticeMode>();
    s.practice->resultsLayer = layer("practiceWin");
    s.practice->gamesLayer = layer("practiceGames");
    s.practice->gameZone = GameObject::Create("practiceZone", modes);
    s.practice->SetEnabled(false);
    return s;
}

}  // namespace gametest
