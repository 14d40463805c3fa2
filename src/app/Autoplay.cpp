#include "app/Autoplay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WakeUp.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/KeyTarget.h"
#include "engine/ui/KeyboardFocus.h"
#include "game/core/GameHelper.h"
#include "game/core/MiniGame.h"
#include "game/modes/PracticeMode.h"
#include "game/modes/SurvivalMode.h"
#include "game/modes/IqTestMode.h"
#include "game/results/PracticeResultsScreen.h"
#include "game/results/ResultsScreen.h"
#include "services/leaderboard/LeaderboardStore.h"

namespace app {

using engine::GameObject;

namespace {
// Counts an object as within itself, so a board that is its own target passes.
bool IsWithin(GameObject* o, GameObject* ancestor) {
    for (; o; o = o->parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

// The board (a component taking keys) that holds an object, if one does.
engine::KeyTarget* BoardOf(GameObject* o) {
    for (; o; o = o->parent()) {
        if (auto* board = o->GetComponent<engine::KeyTarget>(); board && board->isActiveAndEnabled()) return board;
    }
    return nullptr;
}
}  // namespace

void Autoplay::Think(float minSeconds, float maxSeconds) { waitLeft_ = rng_.Range(minSeconds, maxSeconds); }

// Casts a ray at the target's centre and accepts a hit on the target or on a child of it, such as
// a button's label. A target whose centre is covered fails even if its edges show.
bool Autoplay::Reachable(GameObject* target) const {
    if (!target || !target->activeInHierarchy()) return false;
    engine::Vec2 point = target->transform()->WorldRect().center();
    bool interactable = true;
    GameObject* hit = engine::Canvas::Raycast(*engine::SceneManager::Current(), point, &interactable);
    bool reaches = false;
    for (GameObject* o = hit; o; o = o->parent()) reaches = reaches || o == target;
    // Something covers it (a loading layer, a dialog): a player would wait too.
    return reaches && interactable;
}

// Answer cards go by number key and the rest by Tab and Enter. Returns true once the key has been
// sent, not once the game has reacted to it.
bool Autoplay::PressByKeys(GameObject* target) {
    auto& events = engine::EventSystem::Instance();
    if (auto* mini = engine::FindObjectOfType<game::MiniGame>()) {
        const std::vector<GameObject*> cards = mini->AnswerCards();
        auto card = std::find(cards.begin(), cards.end(), target);
        // The first card is key 1 and the ninth key 9; a tenth has no digit and falls through to
        // the Tab walk.
        if (card != cards.end() && card - cards.begin() < 9) {
            events.Key(SDLK_1 + static_cast<int>(card - cards.begin()));
            return true;
        }
    }
    auto& focus = engine::KeyboardFocus::Instance();
    const size_t stops = focus.Order().size();
    // The check comes before the Tab, so it takes one pass more than there are stops: with 3 stops
    // and nothing focused, the third is seen on the fourth check.
    for (size_t i = 0; i <= stops; ++i) {
        if (focus.Focused() == target) {
            events.Key(SDLK_RETURN);
            return true;
        }
        events.Key(SDLK_TAB);
    }
    // The handlers retry on later frames, so without this flag the same warning would fill the
    // log.
    if (!unreachableLogged_) {
        unreachableLogged_ = true;
        engine::Log::Warning("Autoplay: " + target->name() + " cannot be reached with the keyboard");
    }
    return false;
}

bool Autoplay::TapIfReachable(GameObject* target) {
    if (!Reachable(target)) return false;
    if (keysOnly) return PressByKeys(target);
    engine::EventSystem::Instance().Tap(target->transform()->WorldRect().center());
    return true;
}

// Prints once per bot, however often a handler comes back because the exit button could not be
// pressed yet. The flush matters when stdout is a pipe, where the line would otherwise wait in the
// buffer.
void Autoplay::PrintResult(const std::string& line) {
    if (resultPrinted_) return;
    resultPrinted_ = true;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

bool Autoplay::AnswerPrivacyQuestion() {
    GameObject* accept = engine::SceneManager::Persistent()->FindByPath("ConsentDialog/panel/btnAccept");
    return accept && TapIfReachable(accept);
}

bool Autoplay::HandleCards() {
    engine::Scene* persistent = engine::SceneManager::Persistent();
    for (const char* path : {"AdInterstitial/btnClose", "AdRewarded/panel/btnClose"}) {
        if (GameObject* close = persistent->FindByPath(path); close && close->activeInHierarchy()) {
            if (TapIfReachable(close)) return true;
        }
    }
    // A rewarded card still counting down: watch it.
    if (GameObject* rewarded = persistent->FindByPath("AdRewarded"); rewarded && rewarded->activeInHierarchy()) return true;
    return false;
}

bool Autoplay::HandleHelp() {
    GameObject* help = nullptr;
    if (auto* test = engine::FindObjectOfType<game::IqTestMode>()) help = test->helpLayer;
    if (auto* practice = engine::FindObjectOfType<game::PracticeMode>()) help = practice->helpLayer;
    if (!help || !help->activeInHierarchy()) return false;
    return TapIfReachable(help->Find("card/btnPlay"));
}

bool Autoplay::HandleResults() {
    auto* resultsScreen = engine::FindObjectOfType<game::ResultsScreen>();
    if (!resultsScreen) return false;
    auto result = [&] {
        char line[160];
        if (game::GameHelper::survival) {
            auto* survival = engine::FindObjectOfType<game::SurvivalMode>();
            int games = survival ? std::min(survival->currentGame + 1, survival->gamesToPlay) : 0;
            std::snprintf(line, sizeof line, "RESULT mode=survival difficulty=%d games=%d score=%.2f",
                          game::GameHelper::difficulty, games, game::ResultsScreen::sharedScore);
        } else {
            auto* test = engine::FindObjectOfType<game::IqTestMode>();
            std::snprintf(line, sizeof line, "RESULT mode=iq difficulty=%d games=%d score=%.2f", game::GameHelper::difficulty,
                          test ? test->gamesToPlay : 0, game::ResultsScreen::sharedScore);
        }
        return std::string(line);
    };
    if (resultsScreen->saveScoreDialog && resultsScreen->saveScoreDialog->activeInHierarchy()) {
        engine::InputField* field = resultsScreen->nameInput;
        if (field && field->text() != "Bot") {
            if (!field->isFocused()) return TapIfReachable(field->gameObject());
            engine::EventSystem::Instance().TextInput("Bot");
            return true;
        }
        // The result is reported once the save is durable, online copy included (below).
        return TapIfReachable(resultsScreen->saveScoreDialog->Find("card/btnSave"));
    }
    if (resultsScreen->exitButton && resultsScreen->exitButton->activeInHierarchy()) {
        // The online save runs on a worker, and in the browser the saved files reach its
        // storage a moment later: RESULT follows both, so a game killed right after its
        // RESULT line has lost no score it reported.
        if (services::LeaderboardStore::PendingSaves() > 0 || engine::Device::SavesPending()) return true;
        PrintResult(result());
        if (TapIfReachable(resultsScreen->exitButton)) {
            leftResults_ = true;
            return true;
        }
    }
    return false;
}

bool Autoplay::HandlePracticeResults() {
    auto* resultsScreen = engine::FindObjectOfType<game::PracticeResultsScreen>();
    if (!resultsScreen || !resultsScreen->exitButton || !resultsScreen->exitButton->activeInHierarchy()) return false;
    int n = std::clamp(game::GameHelper::practiceRounds, 0, 10);
    int solved = 0;
    for (int i = 0; i < n; ++i) solved += game::GameHelper::practiceRoundsSolved[i] == 1 ? 1 : 0;
    auto* practice = engine::FindObjectOfType<game::PracticeMode>();
    char line[128];
    std::snprintf(line, sizeof line, "RESULT mode=practice game=%d solved=%d/%d", practice ? practice->CurrentGameIndex() : -1,
                  solved, n);
    PrintResult(line);
    if (TapIfReachable(resultsScreen->exitButton)) {
        leftResults_ = true;
        return true;
    }
    return false;
}

bool Autoplay::HandleHome() {
    if (!leftResults_) return false;
    // Back on the menu (or the practice game menu) with nothing left open: done.
    const std::string& scene = engine::SceneManager::Current()->name();
    bool practiceMenu = false;
    if (auto* practice = engine::FindObjectOfType<game::PracticeMode>()) {
        practiceMenu = practice->gamesLayer && practice->gamesLayer->activeInHierarchy() && !practice->resultsLayer->activeInHierarchy();
    }
    if (scene != "MainMenu" && !practiceMenu) return false;
    if (auto* app = engine::Application::Instance()) app->Quit(0);
    return true;
}

bool Autoplay::HandleMiniGame() {
    auto* mini = engine::FindObjectOfType<game::MiniGame>();
    bool ready = mini && mini->AcceptsInput();
    // Only the change from not ready to ready earns the longer look; gameWasReady_ falls back to
    // false as soon as the board stops taking input, which arms it for the next one.
    if (ready && !gameWasReady_) {
        // A new board: look at it for a moment, as a player would.
        gameWasReady_ = true;
        Think(0.6f, 1.6f);
        return true;
    }
    gameWasReady_ = ready;
    if (!ready) return false;
    // Drawn anew for each move, not once per board: with accuracy 0.75, a draw of 0.6 asks for a
    // right move and 0.8 for a wrong one. Only the first move of the list is made, and the next
    // turn asks again.
    bool correct = rng_.Value() < accuracy;
    auto moves = mini->AutoplayMoves(correct);
    if (moves.empty()) return false;  // no wrong answer left to try: the clock runs out
    const game::MiniGame::BotMove& move = moves.front();
    // Only boards are steered; answer cards and plain buttons go through TapIfReachable, which
    // handles keysOnly itself.
    if (keysOnly && BoardOf(move.target)) return Reachable(move.target) && StartSteering(move.target, move.dragTo);
    if (!move.dragTo) return TapIfReachable(move.target);
    return StartDragIfReachable(move.target, move.dragTo);
}

// Queues one point for a tap or two for a drag, then sends the first key at once. False means that
// the move was dropped before it began.
bool Autoplay::StartSteering(GameObject* from, GameObject* to) {
    steerTo_.clear();
    steerTo_.emplace_back(from);
    if (to) steerTo_.emplace_back(to);
    steerPressed_ = false;
    ResetSteerAxes();
    return ContinueSteering();
}

void Autoplay::ResetSteerAxes() {
    // NAN equals nothing, itself included, so the first comparison of a leg cannot report a
    // blocked axis.
    steerLast_ = {NAN, NAN};
    steerAxis_ = -1;
    steerBlocked_[0] = steerBlocked_[1] = false;
}

void Autoplay::StopSteering() {
    // A selection begun and not ended is dropped, as a player would with Escape.
    if (steerPressed_) engine::KeyboardFocus::Instance().Key(SDLK_ESCAPE, false);
    steerTo_.clear();
    steerPressed_ = false;
}

// One key a frame, as a held arrow repeats: towards the next point along the axis with
// more steps to go, then Enter there.
bool Autoplay::ContinueSteering() {
    if (steerTo_.empty()) return false;
    auto* mini = engine::FindObjectOfType<game::MiniGame>();
    GameObject* target = steerTo_.front().Get();
    // Checked on every key, since the board may close or the target vanish halfway through a move.
    if (!mini || !mini->AcceptsInput() || !target || !target->activeInHierarchy()) {
        StopSteering();
        return false;
    }
    auto& events = engine::EventSystem::Instance();
    auto& focus = engine::KeyboardFocus::Instance();
    engine::KeyTarget* board = focus.FocusedBoard();
    if (!board || !IsWithin(target, board->gameObject())) {
        // Walk the focus to the board: Tab round the screen's stops.
        const size_t stops = focus.Order().size();
        // The whole walk happens in this one frame; arrows start on the next, once the cursor
        // belongs to the right board.
        for (size_t i = 0; i <= stops && !(board && IsWithin(target, board->gameObject())); ++i) {
            events.Key(SDLK_TAB);
            board = focus.FocusedBoard();
        }
        if (!board || !IsWithin(target, board->gameObject())) {
            if (!unreachableLogged_) {
                unreachableLogged_ = true;
                engine::Log::Warning("Autoplay: the board of " + target->name() + " cannot be reached with the keyboard");
            }
            StopSteering();
            return false;
        }
        return true;
    }
    const engine::Vec2 at = board->CursorPoint();
    const engine::Vec2 step = board->CursorStep();
    const engine::Vec2 want = target->transform()->WorldRect().center();
    // An arrow that left the cursor where it was has met the board's edge on its axis.
    if (steerAxis_ >= 0 && at.x == steerLast_.x && at.y == steerLast_.y) steerBlocked_[steerAxis_] = true;
    steerLast_ = at;
    // Distances are counted in cursor steps. An axis that is blocked or has no step counts as 0,
    // so the other one can finish and Enter still gets pressed instead of the arrow repeating for
    // good.
    const float dx = step.x > 0 && !steerBlocked_[0] ? (want.x - at.x) / step.x : 0;
    const float dy = step.y > 0 && !steerBlocked_[1] ? (want.y - at.y) / step.y : 0;
    // Within half a step no arrow gets closer. At x 100, wanting 130 with a step of 20, dx is 1.5
    // and Right is sent; at 120 it is 0.5, so Enter follows.
    if (std::max(std::fabs(dx), std::fabs(dy)) > 0.5f) {
        steerAxis_ = std::fabs(dx) >= std::fabs(dy) ? 0 : 1;
        if (steerAxis_ == 0) events.Key(dx > 0 ? SDLK_RIGHT : SDLK_LEFT);
        else events.Key(dy > 0 ? SDLK_DOWN : SDLK_UP);
        return true;
    }
    events.Key(SDLK_RETURN);
    steerPressed_ = true;
    // An edge met on the way to this point may not be in the way of the next, so each leg starts
    // with both axes open.
    ResetSteerAxes();
    steerTo_.erase(steerTo_.begin());
    if (steerTo_.empty()) {
        // The move is complete, so a later StopSteering must not send Escape for it.
        steerPressed_ = false;
        Think(0.5f, 1.2f);
    }
    return true;
}

// Only the start has to be uncovered; the end just has to be active. Both centres are taken now,
// so a target that moves during the drag is not followed.
bool Autoplay::StartDragIfReachable(GameObject* from, GameObject* to) {
    if (!Reachable(from) || !to || !to->activeInHierarchy()) return false;
    if (keysOnly) {
        engine::Log::Warning("Autoplay: a drag cannot be made with the keyboard");
        return false;
    }
    dragFrom_ = from->transform()->WorldRect().center();
    dragTo_ = to->transform()->WorldRect().center();
    dragStep_ = 0;
    engine::EventSystem::Instance().PointerDown(dragFrom_);
    return true;
}

bool Autoplay::ContinueDrag() {
    if (dragStep_ < 0) return false;
    // A finger's drag over a few frames, so that what follows it sees it move.
    constexpr int kSteps = 6;
    dragStep_ += 1;
    // Runs from 1/6 to 1: a drag from x 100 to 160 passes 110, 120 and so on, and is released at
    // 160 in the same frame as the last move.
    float t = static_cast<float>(dragStep_) / kSteps;
    engine::Vec2 at{dragFrom_.x + (dragTo_.x - dragFrom_.x) * t, dragFrom_.y + (dragTo_.y - dragFrom_.y) * t};
    auto& events = engine::EventSystem::Instance();
    events.PointerMove(at);
    if (dragStep_ >= kSteps) {
        events.PointerUp(dragTo_);
        dragStep_ = -1;
    }
    return true;
}

void Autoplay::Update() {
    // The bot looks at the screen a tenth of a second apart at most, in a window that
    // would otherwise sleep while nothing moves; a drag goes on frame by frame.
    engine::WakeUp::In(dragStep_ >= 0 ? 0.0f : std::clamp(waitLeft_, 0.0f, 0.1f));
    // The privacy question of a first start is answered the frame it shows, outside the
    // bot's pace (no wait, no draw): a first run in a new data folder plays as later ones.
    if (AnswerPrivacyQuestion()) return;
    if (ContinueDrag()) return;
    if (!steerTo_.empty()) {
        if (waitLeft_ > 0) waitLeft_ -= engine::Time::unscaledDeltaTime;
        else ContinueSteering();
        return;
    }
    if (waitLeft_ > 0) {
        waitLeft_ -= engine::Time::unscaledDeltaTime;
        return;
    }
    if (HandleCards() || HandleHome() || HandleHelp() || HandleResults() || HandlePracticeResults()) {
        if (waitLeft_ <= 0) Think(0.3f, 0.6f);
        return;
    }
    if (HandleMiniGame()) {
        if (waitLeft_ <= 0) Think(0.5f, 1.2f);
    }
}

}  // namespace app
