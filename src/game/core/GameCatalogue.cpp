#include "game/core/GameCatalogue.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {
namespace {
std::array<GameCatalogue::TemplateBuilder, GameCatalogue::kGameCount>& Builders() {
    static std::array<GameCatalogue::TemplateBuilder, GameCatalogue::kGameCount> builders;
    return builders;
}
}  // namespace

void GameCatalogue::Register(int index, TemplateBuilder builder) {
    if (index < 0 || index >= kGameCount) return;
    Builders()[index] = std::move(builder);
}

bool GameCatalogue::Exists(int index) { return index >= 0 && index < kGameCount && Builders()[index] != nullptr; }

engine::GameObject* GameCatalogue::Instantiate(int index, engine::GameObject* parent) {
    if (!Exists(index)) {
        engine::Log::Error("Game " + std::to_string(index) + " does not exist in this build");
        return nullptr;
    }
    // Like a prefab: the whole tree is built before any of its components wakes.
    engine::BuildScope scope;
    return Builders()[index](parent);
}

std::vector<int> GameCatalogue::Available() {
    std::vector<int> out;
    for (int i = 0; i < kGameCount; ++i) {
        if (Exists(i)) out.push_back(i);
    }
    return out;
}

void GameCatalogue::ClearForTests() { Builders().fill(nullptr); }

}  // namespace game
