#pragma once
// The fourteen games by index. Each game's folder describes it in one GameInfo (its
// builder, icon, whether the IQ test at easy plays it, its content) and the app registers
// that info at start-up, one line per game; modes know their games only through here.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

// Builds a fresh template (the game's object tree and its controller) under parent.
using TemplateBuilder = std::function<engine::GameObject*(engine::GameObject* parent)>;

struct GameInfo {
    int index = -1;
    const char* controller = "";  // the controller class, as logs and tests name the game
    TemplateBuilder build;
    const char* icon = "lock";    // its icon on the practice menu
    bool playedAtEasy = true;     // the IQ test at easy plays it
    void (*registerContent)() = nullptr;  // pictures, words ...: run once, when registered
    // Where the game departs from what the contract test over every game expects.
    bool hasWrongAnswers = true;  // false: nothing the player does counts as wrong
};

class GameCatalogue {
public:
    static constexpr int kGameCount = 14;
    using TemplateBuilder = game::TemplateBuilder;

    // Registers the game at info.index (0..13) and its content; a second registration
    // of an index replaces the first.
    static void Register(const GameInfo& info);
    static bool Exists(int index);
    // The registered info, or nullptr.
    static const GameInfo* Info(int index);
    static engine::GameObject* Instantiate(int index, engine::GameObject* parent);
    // The games that exist, in index order.
    static std::vector<int> Available();
    static bool PlayedAtEasy(int index);
    // The practice menu's icon of a game ("lock" for one that does not exist).
    static std::string Icon(int index);
    static std::string HelpKey(int index) { return "txt_game" + std::to_string(index); }
    static std::string NameKey(int index) { return "game_name" + std::to_string(index); }
    static void ClearForTests();
};

}  // namespace game
