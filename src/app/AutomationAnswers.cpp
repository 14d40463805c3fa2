/*
 * Registers the callbacks that answer an outside tool's questions about the running game, each
 * taking one argument string and returning text. Questions about objects look them up by path in
 * the persistent scene and the current one, and give positions through one shared number format.
 * The rest read the game's own state: the mini game being played, preferences, practice results,
 * plural rules, sound and pending saves. Nothing is cached, so each answer holds for the moment it
 * is asked, and an empty string mostly means there is nothing to report.
 */
#include "app/AutomationAnswers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Automation.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PluralRules.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameHelper.h"
#include "game/core/MiniGame.h"
#include "services/leaderboard/LeaderboardStore.h"

namespace app {
namespace {

// The persistent scene is searched first, so its object wins when the same path exists in both
// scenes.
engine::GameObject* FindPath(const std::string& path) {
    if (engine::GameObject* o = engine::SceneManager::Persistent()->FindByPath(path)) return o;
    return engine::SceneManager::Current()->FindByPath(path);
}

// Joins the values with single spaces at one decimal, so {640, 12.5} becomes "640.0 12.5". A
// number too long for the buffer is cut short by snprintf.
std::string Numbers(std::initializer_list<float> values) {
    std::string out;
    for (const float v : values) {
        char number[32];
        std::snprintf(number, sizeof number, "%.1f", v);
        if (!out.empty()) out += ' ';
        out += number;
    }
    return out;
}

// "path x y" lines of the pressable buttons under object (its path so far in prefix).
void CollectButtons(const engine::GameObject& object, const std::string& prefix, std::string& out) {
    for (const auto& child : object.children()) {
        // Skipping an inactive child skips its whole subtree, so activeSelf is enough here: the
        // parents between it and the starting object were found active on the way down.
        if (!child->activeSelf()) continue;
        const std::string path = prefix.empty() ? child->name() : prefix + "/" + child->name();
        if (auto* button = child->GetComponent<engine::Button>(); button && button->interactable()) {
            const engine::Vec2 c = child->transform()->WorldRect().center();
            out += path + " " + Numbers({c.x, c.y}) + "\n";
        }
        // Runs for objects without a button too, and for buttons that are not interactable, since
        // pressable ones may lie deeper.
        CollectButtons(*child, path, out);
    }
}

}  // namespace

void RegisterAutomationAnswers() {
    using engine::Automation;
    Automation::Register("scene", [](const std::string&) { return engine::SceneManager::Current()->name(); });
    Automation::Register("rect", [](const std::string& path) -> std::string {
        engine::GameObject* o = FindPath(path);
        // FindPath may return an inactive object, so it has to be checked here; the text answer
        // makes no such check and also reads hidden labels.
        if (!o || !o->activeInHierarchy()) return "";
        const engine::Rect r = o->transform()->WorldRect();
        return Numbers({r.x, r.y, r.width, r.height});
    });
    Automation::Register("text", [](const std::string& path) -> std::string {
        engine::GameObject* o = FindPath(path);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        if (o && !text) text = o->GetComponentInChildren<engine::Text>(true);
        return text ? text->text() : "";
    });
    Automation::Register("move", [](const std::string&) -> std::string {
        auto* game = engine::FindObjectOfType<game::MiniGame>();
        if (!game || !game->AcceptsInput()) return "";
        // Asks for the right answer, where the autoplay bot may ask for a wrong one. Only the
        // first move is reported, so a board that takes several is played by asking again after
        // each.
        const auto moves = game->AutoplayMoves(true);
        if (moves.empty() || !moves[0].target) return "";
        const engine::Vec2 from = moves[0].target->transform()->WorldRect().center();
        if (!moves[0].dragTo) return "tap " + Numbers({from.x, from.y});
        const engine::Vec2 to = moves[0].dragTo->transform()->WorldRect().center();
        return "drag " + Numbers({from.x, from.y, to.x, to.y});
    });
    Automation::Register("buttons", [](const std::string&) {
        std::string out;
        // The walk starts at the root's children with an empty prefix, so the root's own name is
        // not part of a path. The persistent scene's buttons come first.
        CollectButtons(*engine::SceneManager::Persistent()->root(), "", out);
        CollectButtons(*engine::SceneManager::Current()->root(), "", out);
        return out;
    });
    Automation::Register("pref", [](const std::string& key) -> std::string {
        for (const auto& e : engine::PlayerPrefs::All()) {
            // The first space ends the type; the value follows unchanged and may hold spaces
            // itself.
            if (e.key == key) return e.type + " " + e.value;
        }
        return "";
    });
    Automation::Register("practice", [](const std::string&) {
        // Clamped to 0..10 to keep the loop within practiceRoundsSolved, the same bound the bot
        // uses for its RESULT line. Only an entry of exactly 1 counts as solved: 1, 0, 1 over
        // three rounds gives "2/3".
        const int rounds = std::clamp(game::GameHelper::practiceRounds, 0, 10);
        int solved = 0;
        for (int i = 0; i < rounds; ++i) solved += game::GameHelper::practiceRoundsSolved[i] == 1 ? 1 : 0;
        return std::to_string(solved) + "/" + std::to_string(rounds);
    });
    // "TAG COUNT": the plural category the game's rules give (engine::PluralCategory).
    Automation::Register("plural", [](const std::string& argument) -> std::string {
        const std::size_t space = argument.find(' ');
        if (space == std::string::npos) return "";
        // Split at the first space, so "EN 5" asks for tag "EN" and count 5. atoll reads a count
        // that is not a number as 0.
        return engine::PluralCategory(argument.substr(0, space), std::atoll(argument.c_str() + space + 1));
    });
    Automation::Register("audio", [](const std::string&) -> std::string { return engine::AudioSystem::IsAvailable() ? "1" : "0"; });
    Automation::Register("saves-pending", [](const std::string&) -> std::string {
        // The same two conditions the bot waits out before it prints RESULT: the leaderboard saves
        // still under way and the device's files not yet in lasting storage. Either one alone
        // gives "1".
        return services::LeaderboardStore::PendingSaves() > 0 || engine::Device::SavesPending() ? "1" : "0";
    });
}

}  // namespace app
