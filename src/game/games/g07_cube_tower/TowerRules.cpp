#include "game/games/g07_cube_tower/TowerRules.h"

#include "engine/core/Random.h"
#include "game/core/GameHelper.h"

namespace game {

std::string TowerRules::LevelName(int level) { return "altura" + std::to_string(level); }

std::string TowerRules::PlacePath(int level, int place) { return LevelName(level) + "/" + std::to_string(place); }

std::array<bool, kPlaces> TowerRules::MakeLayout() {
    std::array<bool, kPlaces> layout{};
    std::array<int, 15> pattern = kPattern;
    for (int level = 1; level <= kLevels; ++level) {
        GameHelper::Shuffle(pattern);
        for (int place = 1; place <= kPlacesPerLevel; ++place) layout[Index(level, place)] = pattern[place - 1] == 1;
    }
    return layout;
}

Tower TowerRules::Colour(const std::array<bool, kPlaces>& layout, int materials) {
    Tower tower;
    for (int i = 0; i < kPlaces; ++i) tower[i] = layout[i] && materials > 0 ? engine::Random::Range(0, materials) : -1;
    return tower;
}

namespace {
// The level index (0..2) of the top cube of column c (0..8), or -1.
int TopOf(const Tower& t, int column) {
    for (int level = kLevels - 1; level >= 0; --level) {
        if (t[level * kPlacesPerLevel + column] >= 0) return level;
    }
    return -1;
}
}  // namespace

bool TowerRules::SameFromAbove(const Tower& a, const Tower& b) {
    for (int c = 0; c < kPlacesPerLevel; ++c) {
        const int top = TopOf(a, c);
        if (top != TopOf(b, c)) return false;
        if (top >= 0 && a[top * kPlacesPerLevel + c] != b[top * kPlacesPerLevel + c]) return false;
    }
    return true;
}

void TowerRules::MakeDistinct(const Tower& tower, Tower& wrong, int materials) {
    if (!SameFromAbove(tower, wrong) || materials <= 0) return;
    const int c = engine::Random::Range(0, kPlacesPerLevel);
    const int top = TopOf(wrong, c);
    if (top < 0 || materials < 2) {
        // An empty column gets a cube on the ground; with a single material, so does the
        // place above the top cube (or the top cube goes when the column is full).
        if (top < 0) wrong[c] = engine::Random::Range(0, materials);
        else if (top + 1 < kLevels) wrong[(top + 1) * kPlacesPerLevel + c] = 0;
        else wrong[top * kPlacesPerLevel + c] = -1;
        return;
    }
    int& cube = wrong[top * kPlacesPerLevel + c];
    cube = (cube + engine::Random::Range(1, materials)) % materials;
}

SliderHints TowerRules::HintsFor(float value, float minValue, float maxValue) {
    SliderHints hints;
    if (value < minValue + 5) hints.right = false;
    if (value > maxValue - 5) hints.left = false;
    return hints;
}

float TowerRules::FieldOfViewFor(float aspect) {
    if (aspect >= 2.2f) return 16.5f;
    if (aspect >= 1.7f) return 19.0f;
    if (aspect >= 1.5f) return 20.0f;
    return 23.0f;
}

}  // namespace game
