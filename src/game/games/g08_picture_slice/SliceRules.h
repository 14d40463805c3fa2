#pragma once
// The picture slice's rules, apart from any widget: board size and visible share by
// difficulty, the three ways the sample is cut, and the part of a picture that its
// drawing covers (the cut starts at the drawing's edge, not at the empty margin round it).
#include <cstdint>

namespace game {

enum class SliceCut { FromLeft, FromTop, Radial };

struct SliceLayout {
    int cardCount = 8;
    float cellSize = 135;
    float spacing = 8;
    float fillAmount = 0.25f;
};

class SliceRules {
public:
    // 8 cards and a quarter at difficulty 1, 12 and an eighth at 2, 16 and a twentieth otherwise.
    static SliceLayout ForDifficulty(int difficulty);
    // Fill origin 0 cuts from the left, 1 from the top, 2 as a sweep from twelve o'clock.
    static SliceCut CutFor(int fillOrigin);

    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct Area {
        float x0 = 0, y0 = 0, x1 = 1, y1 = 1;  // 0..1 of the picture's width and height
    };
    // The box round the part of a picture, width x height, that a cut to that share shows.
    static Area Shown(SliceCut cut, float fill, float width, float height);

    // The smallest box holding every pixel of alpha above 16 (0xAARRGGBB rows of `pitch`
    // pixels); the whole picture when none is.
    static Box Covered(const uint32_t* pixels, int w, int h, int pitch);
};

}  // namespace game
