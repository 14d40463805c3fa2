/*
 * Keeps the games by index and answers the menus' questions about them. Register checks an entry,
 * adds its texts and icon, stores it and then runs its content hook; a refused game is logged and
 * remembered in the refusals, not stored. Lookups go through Info, which gives nullptr for a bad
 * or empty index, and the key and icon getters turn that into fallback values. All state sits in
 * one static Catalogue, apart from the texts and icons handed to other modules.
 */
#include "game/core/GameCatalogue.h"

#include <algorithm>
#include <array>
#include <optional>

#include "content/icons/IconShapes.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/LocalizationText.h"

namespace game {
namespace {
struct Catalogue {
    std::array<std::optional<GameInfo>, GameCatalogue::kMaxGames> games;
    std::vector<std::string> refusals;
};

// Built on first use, so a game registered during static initialisation finds it ready whatever
// the order of the source files.
Catalogue& TheCatalogue() {
    static Catalogue catalogue;
    return catalogue;
}

// The same owner name must be used to add and to remove a game's texts; index 3 gives "game 3".
std::string TextsOwner(int index) { return "game " + std::to_string(index); }

// Why the catalogue cannot take info, or "" when it can.
std::string ReasonToRefuse(const GameInfo& info) {
    // The range comes first: Info answers nullptr for an index outside it, which the next check
    // would read as free.
    if (info.index < 0 || info.index >= GameCatalogue::kMaxGames) {
        return "its index is outside 0.." + std::to_string(GameCatalogue::kMaxGames - 1);
    }
    // The first game to take an index keeps it.
    if (const GameInfo* taken = GameCatalogue::Info(info.index)) {
        return std::string("the index is taken by ") + taken->controller;
    }
    if (!info.build) return "it has no template builder";
    if (info.nameKey.empty() || info.helpKey.empty()) return "it names no key for its name or help text";
    // Skills are optional, but once one is named the shares and the reason key must be complete.
    if (!info.skills.empty()) {
        float sum = 0;
        std::array<bool, kSkillCount> named{};
        for (const SkillWeight& s : info.skills) {
            // Written as a negation so that NaN is refused too.
            if (!(s.weight > 0)) return "a skill's share is not above 0";
            if (named[SkillIndex(s.skill)]) return "it names a skill twice";
            named[SkillIndex(s.skill)] = true;
            sum += s.weight;
        }
        // The margin allows for rounded shares: three of 0.333 add up to 0.999 and pass.
        if (sum < 0.99f || sum > 1.01f) return "its skills' shares add up to " + std::to_string(sum) + ", not 1";
        if (info.skillsWhyKey.empty()) return "it names no key for why it trains its skills";
    }
    // An icon the game draws itself may not take a built-in name; a game without its own drawing
    // may use one.
    if (info.drawIcon) {
        const auto builtIn = content::IconNames();
        if (std::find(builtIn.begin(), builtIn.end(), info.icon) != builtIn.end()) {
            return std::string("its own icon is named \"") + info.icon + "\", as one the content layer draws";
        }
    }
    return "";
}
}  // namespace

void GameCatalogue::Register(const GameInfo& info) {
    Catalogue& catalogue = TheCatalogue();
    std::string reason = ReasonToRefuse(info);
    // Texts are added only after the other checks pass, since this step changes another module. If
    // it fails, the game is refused before its icon or entry is stored.
    if (reason.empty() && info.texts) {
        std::string error;
        if (!LocalizationText::AddTexts(TextsOwner(info.index), info.texts, &error)) reason = "its texts: " + error;
    }
    if (!reason.empty()) {
        const std::string line = std::string("GameCatalogue: refusing game ") + info.controller + " at index " +
                                 std::to_string(info.index) + ": " + reason;
        engine::Log::Error(line);
        catalogue.refusals.push_back(line);
        return;
    }
    if (info.drawIcon) content::AddIcon(info.icon, info.drawIcon);
    // Checked after the game's own icon is added. A missing icon only warns, because Icon has a
    // fallback for it.
    if (!content::HasIcon(info.icon)) {
        engine::Log::Warning(std::string("GameCatalogue: ") + info.controller + ": no icon is drawn under \"" + info.icon +
                             "\"; the menus show the generic one");
    }
    catalogue.games[info.index] = info;
    // Runs after the entry is stored, so the hook can already look its game up.
    if (info.registerContent) info.registerContent();
}

// One past the highest index in use, not the number of games: with only games 0 and 4 it returns
// 5. Indices below it may be empty, so loops over it need Exists, or Available instead.
int GameCatalogue::Count() {
    const auto& games = TheCatalogue().games;
    for (int i = kMaxGames; i > 0; --i) {
        if (games[i - 1]) return i;
    }
    return 0;
}

bool GameCatalogue::Exists(int index) { return Info(index) != nullptr; }

// The pointer leads into the static array, so it must not be used after ClearForTests empties the
// slot.
const GameInfo* GameCatalogue::Info(int index) {
    if (index < 0 || index >= kMaxGames) return nullptr;
    const auto& game = TheCatalogue().games[index];
    return game ? &*game : nullptr;
}

engine::GameObject* GameCatalogue::Instantiate(int index, engine::GameObject* parent) {
    const GameInfo* info = Info(index);
    if (!info) {
        engine::Log::Error("Game " + std::to_string(index) + " does not exist in this build");
        return nullptr;
    }
    // Like a prefab: the whole tree is built before any of its components wakes.
    engine::BuildScope scope;
    return info->build(parent);
}

std::vector<int> GameCatalogue::Available() {
    std::vector<int> out;
    for (int i = 0; i < kMaxGames; ++i) {
        if (Exists(i)) out.push_back(i);
    }
    return out;
}

bool GameCatalogue::PlayedAtEasy(int index) {
    const GameInfo* info = Info(index);
    return info && info->playedAtEasy;
}

// An empty index shows "lock"; a game whose icon is not drawn shows "brain".
std::string GameCatalogue::Icon(int index) {
    const GameInfo* info = Info(index);
    if (!info) return "lock";
    return content::HasIcon(info->icon) ? info->icon : "brain";
}

// An empty index still yields a key made from its number, such as "txt_game7" for 7.
std::string GameCatalogue::HelpKey(int index) {
    const GameInfo* info = Info(index);
    return info ? info->helpKey : "txt_game" + std::to_string(index);
}

std::string GameCatalogue::NameKey(int index) {
    const GameInfo* info = Info(index);
    return info ? info->nameKey : "game_name" + std::to_string(index);
}

const std::vector<std::string>& GameCatalogue::Refusals() { return TheCatalogue().refusals; }

void GameCatalogue::ClearForTests() {
    Catalogue& catalogue = TheCatalogue();
    for (auto& game : catalogue.games) {
        // Texts go before the reset, which destroys the entry whose index names their owner.
        if (game && game->texts) LocalizationText::RemoveTexts(TextsOwner(game->index));
        game.reset();
    }
    catalogue.refusals.clear();
    content::RemoveAddedIcons();
}

}  // namespace game
