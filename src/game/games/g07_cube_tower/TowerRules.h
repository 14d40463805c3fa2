#pragma once
// The cube tower's rules, apart from any widget: a tower of three levels of 3 x 3 places,
// the layouts and colours of the tower and of the wrong pictures, the hint arrows of the
// turning slider and the camera's field of view for a screen shape.
#include <array>
#include <string>

namespace game {

inline constexpr int kLevels = 3, kPlacesPerLevel = 9, kPlaces = kLevels * kPlacesPerLevel;
// A material index per place, -1 for an empty place; index (level - 1) * 9 + (place - 1).
// Place 1 is the back-left corner of a level, place 9 the front-right, row by row.
using Tower = std::array<int, kPlaces>;

struct SliderHints {
    bool left = true, right = true;
};

class TowerRules {
public:
    // Six cubes among fifteen slots: a level takes the first nine after a shuffle, so it
    // holds 0 to 6 cubes.
    static constexpr std::array<int, 15> kPattern{0, 1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0};

    // The tower's turn at rest, degrees: where the slider starts and goes back to.
    static constexpr float kRestYaw = -30;

    static int Index(int level, int place) { return (level - 1) * kPlacesPerLevel + (place - 1); }
    // "altura2" for level 2: the node of a level in a picture.
    static std::string LevelName(int level);
    // "altura2/7" for level 2, place 7: where a place is found in the tower and in a picture.
    static std::string PlacePath(int level, int place);

    // A fresh layout, level by level from the shuffled pattern; true = a cube.
    static std::array<bool, kPlaces> MakeLayout();
    // Every cube of the layout in a material drawn from `materials` on its own.
    static Tower Colour(const std::array<bool, kPlaces>& layout, int materials);

    // Whether two towers look the same from above: in every column the top cube stands at
    // the same level and has the same material. A player turning the tower always sees
    // these cubes, so a picture that differs there can be told from the tower.
    static bool SameFromAbove(const Tower& a, const Tower& b);
    // Changes `wrong` where needed so that it does not look like `tower` from above: the
    // top cube of a random column gets another material, or an empty column a cube.
    static void MakeDistinct(const Tower& tower, Tower& wrong, int materials);

    // Show both arrows; hide the right one within 5 degrees of the minimum and the left
    // one within 5 of the maximum.
    static SliderHints HintsFor(float value, float minValue, float maxValue);
    // The camera's vertical field of view in degrees for a width-over-height ratio.
    static float FieldOfViewFor(float aspect);
};

}  // namespace game
