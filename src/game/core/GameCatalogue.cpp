/*
 * Keeps one optional slot per game index in a process-wide table and answers lookups from it.
 * Register fills a slot; the other queries go through Info, whose nullptr covers both an index out
 * of range and an empty slot. Games must therefore be registered before anything asks for them.
 */
#include "game/core/GameCatalogue.h"

#include <array>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {
namespace {
std::array<std::optional<GameInfo>, GameCatalogue::kGameCount>& Games() {
    // Built on first use, so a registration cannot run ahead of the table's construction.
    static std::array<std::optional<GameInfo>, GameCatalogue::kGameCount> games;
    return games;
}
}  // namespace

void GameCatalogue::Register(const GameInfo& info) {
    if (info.index < 0 || info.index >= kGameCount || !info.build) {
        engine::Log::Error(std::string("GameCatalogue: refusing game ") + info.controller + " at index " +
                           std::to_string(info.index));
        return;
    }
    Games()[info.index] = info;
    // Runs after the slot is filled, so the content callback can already look its game up;
    // registering an index again runs it again.
    if (info.registerContent) info.registerContent();
}

bool GameCatalogue::Exists(int index) { return Info(index) != nullptr; }

const GameInfo* GameCatalogue::Info(int index) {
    if (index < 0 || index >= kGameCount || !Games()[index]) return nullptr;
    // Points into the table itself: a later Register for this index changes what the caller sees.
    return &*Games()[index];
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
    for (int i = 0; i < kGameCount; ++i) {
        if (Exists(i)) out.push_back(i);
    }
    return out;
}

bool GameCatalogue::PlayedAtEasy(int index) {
    const GameInfo* info = Info(index);
    return info && info->playedAtEasy;
}

std::string GameCatalogue::Icon(int index) {
    const GameInfo* info = Info(index);
    return info ? info->icon : "lock";
}

void GameCatalogue::ClearForTests() { Games().fill(std::nullopt); }

}  // namespace game
