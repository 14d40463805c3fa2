#pragma once
// The fourteen games by index: the help key "txt_game<k>", the name key "game_name<k>",
// and the builder of the game's template. Modes know their games only through here; the
// app registers each game that exists at start-up.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

class GameCatalogue {
public:
    static constexpr int kGameCount = 14;
    // Builds a fresh template (the game's object tree and its controller) under parent.
    using TemplateBuilder = std::function<engine::GameObject*(engine::GameObject* parent)>;

    static void Register(int index, TemplateBuilder builder);
    static bool Exists(int index);
    static engine::GameObject* Instantiate(int index, engine::GameObject* parent);
    // The games that exist, in index order.
    static std::vector<int> Available();
    static std::string HelpKey(int index) { return "txt_game" + std::to_string(index); }
    static std::string NameKey(int index) { return "game_name" + std::to_string(index); }
    static void ClearForTests();
};

}  // namespace game
