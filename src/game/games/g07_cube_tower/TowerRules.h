#pragma once
// The cube tower's rules, apart from any widget: a tower of three levels of 3 x 3 places,
// the layouts and colours of the tower and of the wrong pictures, the hint arrows of the
// turning slider and the camera's field of view for a screen shape.
#include <array>
#include <string>
#include <vector>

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
    // The tower as a picture shows it, seen from above: the top cube of each column.
    static Tower TopView(const Tower& tower);
    // The level (1..3) of the top cube of column 0..8, 0 for an empty column.
    static int TopLevel(const Tower& tower, int column);
    // The count - 1 wrong pictures of a board (as top views), each different from the
    // tower seen from above and from one another. They are made so that no rule blind to
    // the tower can pick the right picture out: a hidden picture is `changes` changes away
    // from the tower's (a change: a column's top cube in another colour, or at another
    // level), and every wrong picture is as many changes away from that hidden one, the
    // way the tower's own is. So the right picture is drawn like any other, and its layout
    // and its colours are shared by some of the wrong ones. Fewer changes, harder boards.
    static std::vector<Tower> WrongPictures(const Tower& tower, int count, int materials, int changes);
    // The changes of a difficulty: 3 at 1, 2 at 2, 1 otherwise.
    static int ChangesFor(int difficulty) { return difficulty == 1 ? 3 : difficulty == 2 ? 2 : 1; }

    // Show both arrows; hide the right one within 5 degrees of the minimum and the left
    // one within 5 of the maximum.
    static SliderHints HintsFor(float value, float minValue, float maxValue);
    // The camera's vertical field of view in degrees for a width-over-height ratio.
    static float FieldOfViewFor(float aspect);
};

}  // namespace game
