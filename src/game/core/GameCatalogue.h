#pragma once
// The games by index. Each game's folder describes it in one GameInfo (its builder, the
// keys of its name and help text, its icon, whether the IQ test at easy plays it, its
// content, the skills it trains) and the app registers that info at start-up, one line per
// game; modes know their games only through here. How many games there are is how many were registered.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/Skills.h"

namespace content {
class IconCanvas;
}

namespace game {

// Builds a fresh template (the game's object tree and its controller) under parent.
using TemplateBuilder = std::function<engine::GameObject*(engine::GameObject* parent)>;

struct GameInfo {
    int index = -1;
    const char* controller = "";  // the controller class, as logs and tests name the game
    TemplateBuilder build;
    // Its name (the practice menu, the help card's title, results) and help text, as keys
    // of the localisation table.
    std::string nameKey;
    std::string helpKey;
    // Its texts when they are not in the shipped table: a <Texts> element of TextKey
    // children in the table's own form, every language in each (see LocalizationText).
    const char* texts = nullptr;
    // Its icon: a name the content layer draws, or the game's own drawing under that name.
    const char* icon = "";
    void (*drawIcon)(content::IconCanvas&) = nullptr;
    bool playedAtEasy = true;     // the IQ test at easy plays it
    void (*registerContent)() = nullptr;  // pictures, words ...: run once, when registered
    // Where the game departs from what the contract test over every game expects.
    bool hasWrongAnswers = true;  // false: nothing the player does counts as wrong
    // The skills it trains, each once, with shares that add up to 1, and the key of the one
    // line that tells a player why ("skill_why12"), usually among its own texts.
    std::vector<SkillWeight> skills;
    std::string skillsWhyKey;
};

class GameCatalogue {
public:
    // Indices are two digits, as in the folder names g00_ ... g99_.
    static constexpr int kMaxGames = 100;
    using TemplateBuilder = game::TemplateBuilder;

    // Registers the game at info.index with its texts, icon and content. Refused, with a
    // log line and an entry in Refusals(): an index outside 0..kMaxGames-1 or already
    // taken, no builder, no name or help key, texts that are no table, skills named twice
    // or with shares that do not add up to 1.
    static void Register(const GameInfo& info);
    // One past the highest index registered: the number of games, as the indices of a
    // whole build run 0..Count()-1 without a gap (the contract test checks that they do).
    static int Count();
    static bool Exists(int index);
    // The registered info, or nullptr.
    static const GameInfo* Info(int index);
    static engine::GameObject* Instantiate(int index, engine::GameObject* parent);
    // The games that exist, in index order.
    static std::vector<int> Available();
    static bool PlayedAtEasy(int index);
    // The icon of a game: its own when the content layer draws it, else the generic
    // "brain"; "lock" for an index no game has.
    static std::string Icon(int index);
    // The keys of its texts; for an index no game has, the keys a game there would have
    // after the pattern of the shipped table (game_name<index>, txt_game<index>).
    static std::string HelpKey(int index);
    static std::string NameKey(int index);
    // Every registration refused since the start (or the last clear), as logged.
    static const std::vector<std::string>& Refusals();
    // Forgets the games, their texts and icons, and the refusals.
    static void ClearForTests();
};

}  // namespace game
