/*
 * Deals random towers as flat arrays of 27 material indices and works out what is seen of them
 * from above. MakeLayout chooses the filled places, Colour turns them into a tower, and
 * WrongPictures reduces that tower to its top view and varies it. Comparisons go through TopOf, so
 * a cube below the top of its column never counts. No state is kept between calls.
 */
#include "game/games/g07_cube_tower/TowerRules.h"

#include <algorithm>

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
        // Places 10 to 15 of the shuffled pattern are dropped, which is what makes the number of
        // cubes vary. Nothing asks for a cube underneath, so a column can have gaps.
        for (int place = 1; place <= kPlacesPerLevel; ++place) layout[Index(level, place)] = pattern[place - 1] == 1;
    }
    return layout;
}

Tower TowerRules::Colour(const std::array<bool, kPlaces>& layout, int materials) {
    Tower tower;
    // With no materials every place stays -1, and no draw is made from an empty range.
    for (int i = 0; i < kPlaces; ++i) tower[i] = layout[i] && materials > 0 ? engine::Random::Range(0, materials) : -1;
    return tower;
}

namespace {
// The level index (0..2) of the top cube of column c (0..8), or -1.
int TopOf(const Tower& t, int column) {
    // Searching downwards makes gaps harmless: with cubes at indices 4 and 22, column 4 gives
    // level 2, since 22 = 2 * 9 + 4.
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
        // Two empty columns match. The test on top comes first because -1 would index before the
        // array.
        if (top >= 0 && a[top * kPlacesPerLevel + c] != b[top * kPlacesPerLevel + c]) return false;
    }
    return true;
}

Tower TowerRules::TopView(const Tower& tower) {
    Tower top;
    top.fill(-1);
    for (int c = 0; c < kPlacesPerLevel; ++c) {
        const int level = TopOf(tower, c);
        // The cube keeps its level, so the result still equals the tower under SameFromAbove.
        if (level >= 0) top[level * kPlacesPerLevel + c] = tower[level * kPlacesPerLevel + c];
    }
    return top;
}

int TowerRules::TopLevel(const Tower& tower, int column) { return TopOf(tower, column) + 1; }

namespace {

// One change to a top view, each as likely as its undoing: a column's top cube takes
// another material or moves to another level. A view without a cube gets one.
Tower Change(const Tower& top, int materials) {
    Tower out = top;
    std::vector<int> columns;
    for (int c = 0; c < kPlacesPerLevel; ++c) {
        if (TopOf(top, c) >= 0) columns.push_back(c);
    }
    if (columns.empty()) {
        const int c = engine::Random::Range(0, kPlacesPerLevel);
        out[engine::Random::Range(0, kLevels) * kPlacesPerLevel + c] = engine::Random::Range(0, std::max(1, materials));
        return out;
    }
    const int c = columns[engine::Random::Range(0, static_cast<int>(columns.size()))];
    const int level = TopOf(top, c);
    int& cube = out[level * kPlacesPerLevel + c];
    if (materials >= 2 && engine::Random::Range(0, 2) == 0) {
        // The step is 1 to materials - 1, so the material really changes: 3 plus 2 among 4
        // materials gives 1. With one material there is no such step, hence the move below.
        cube = (cube + engine::Random::Range(1, materials)) % materials;
    } else {
        // cube is a reference into out, so its value is saved before the place is emptied.
        // Emptying it keeps the view at one cube per column.
        const int material = cube;
        cube = -1;
        out[((level + engine::Random::Range(1, kLevels)) % kLevels) * kPlacesPerLevel + c] = material;
    }
    return out;
}

}  // namespace

std::vector<Tower> TowerRules::WrongPictures(const Tower& tower, int count, int materials, int changes) {
    const Tower right = TopView(tower);
    changes = std::max(1, changes);
    Tower hidden = right;
    for (int k = 0; k < changes; ++k) hidden = Change(hidden, materials);
    std::vector<Tower> wrong;
    // Captures by reference, so each picture added to wrong is checked against from then on.
    auto taken = [&](const Tower& t) {
        if (SameFromAbove(t, right)) return true;
        for (const Tower& w : wrong) {
            if (SameFromAbove(t, w)) return true;
        }
        return false;
    };
    while (static_cast<int>(wrong.size()) < count - 1) {
        // Few cubes leave few pictures one change away: then two, three ... changes.
        Tower candidate;
        for (int tries = 0;; ++tries) {
            candidate = hidden;
            // From one change, tries 0 to 19 make one, 20 to 39 make two, and so on. Past 1000
            // tries a repeat of another wrong picture is accepted, past 2000 any candidate, so the
            // loop ends.
            for (int k = 0; k < changes + tries / 20; ++k) candidate = Change(candidate, materials);
            // (Only a board of one material and a cube or two runs out of pictures.)
            if (!taken(candidate) || (tries > 1000 && !SameFromAbove(candidate, right)) || tries > 2000) break;
        }
        wrong.push_back(candidate);
    }
    return wrong;
}

SliderHints TowerRules::HintsFor(float value, float minValue, float maxValue) {
    SliderHints hints;
    // The bounds are strict: from 0 to 100, 4 hides the right arrow and 5 shows both. A range
    // under 10 degrees can hide both.
    if (value < minValue + 5) hints.right = false;
    if (value > maxValue - 5) hints.left = false;
    return hints;
}

float TowerRules::FieldOfViewFor(float aspect) {
    // Tested from the widest down, so the first match wins: 16:9 (about 1.78) gives 19, 4:3 gives
    // 23.
    if (aspect >= 2.2f) return 16.5f;
    if (aspect >= 1.7f) return 19.0f;
    if (aspect >= 1.5f) return 20.0f;
    return 23.0f;
}

}  // namespace game
