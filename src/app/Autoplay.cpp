#include "app/Autoplay.h"

#include <cstdio>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameHelper.h"
#include "game/core/MiniGame.h"
#include "game/modes/TestGame.h"

namespace app {

using engine::GameObject;

void Autoplay::Think(float minSeconds, float maxSeconds) { waitLeft_ = rng_.Range(minSeconds, maxSeconds); }

bool Autoplay::TapIfReachable(GameObject* target) {
    if (!target || !target->activeInHierarchy()) return false;
    engine::Vec2 point = target->transform()->WorldRect().center();
    bool interactable = true;
    GameObject* hit = engine::Canvas::Raycast(*engine::SceneManager::Current(), point, &interactable);
    bool reaches = false;
    for (GameObject* o = hit; o; o = o->parent()) reaches = reaches || o == target;
    // Something covers it (a loading layer, a dialog): a player would wait too.
    if (!reaches || !interactable) return false;
    engine::EventSystem::Instance().Tap(point);
    return true;
}

void Autoplay::Finish(const std::string& line) {
    if (finished_) return;
    finished_ = true;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    if (auto* app = engine::Application::Instance()) app->Quit(0);
}

bool Autoplay::HandleCards() {
    engine::Scene* persistent = engine::SceneManager::Persistent();
    if (GameObject* consent = persistent->FindByPath("ConsentDialog/panel/btnAccept")) {
        if (TapIfReachable(consent)) return true;
    }
    for (const char* path : {"AdInterstitial/btnClose", "AdRewarded/btnClose"}) {
        if (GameObject* close = persistent->FindByPath(path); close && close->activeInHierarchy()) {
            if (TapIfReachable(close)) return true;
        }
    }
    return false;
}

bool Autoplay::HandleTestGame() {
    auto* test = engine::FindObjectOfType<game::TestGame>();
    if (!test) return false;
    if (test->helpLayer && test->helpLayer->activeInHierarchy()) {
        return TapIfReachable(test->helpLayer->Find("card/btnPlay"));
    }
    if (test->winLayer && test->winLayer->activeInHierarchy()) {
        char line[160];
        std::snprintf(line, sizeof line, "RESULT mode=iq difficulty=%d games=%d score=%.2f", game::GameHelper::DIFICULTAD,
                      test->GAMES_TO_PLAY, game::TestGame::SCORE);
        Finish(line);
        return true;
    }
    return false;
}

bool Autoplay::HandleMiniGame() {
    auto* mini = engine::FindObjectOfType<game::MiniGame>();
    bool ready = mini && mini->AcceptsInput();
    if (ready && !gameWasReady_) {
        // A new board: look at it for a moment, as a player would.
        gameWasReady_ = true;
        Think(0.6f, 1.6f);
        return true;
    }
    gameWasReady_ = ready;
    if (!ready) return false;
    bool correct = rng_.Value() < accuracy;
    auto taps = mini->AutoplayTaps(correct);
    if (taps.empty()) return false;  // no wrong answer left to try: the clock runs out
    return TapIfReachable(taps.front());
}

void Autoplay::Update() {
    if (finished_) return;
    if (waitLeft_ > 0) {
        waitLeft_ -= engine::Time::unscaledDeltaTime;
        return;
    }
    if (HandleCards() || HandleTestGame()) {
        Think(0.3f, 0.6f);
        return;
    }
    if (HandleMiniGame()) {
        if (waitLeft_ <= 0) Think(0.5f, 1.2f);
    }
}

}  // namespace app
