#pragma once
// The panel's digits as pictures. Every cell has a size of its own, drawn anew for each
// panel; shaping a label at fifty different font sizes would open fifty fonts per panel.
// So each digit is drawn once, large, in white, and scaled to each height asked for (and
// kept: a later panel reuses it). The cell's colour tints it.
#include <memory>

namespace engine {
class Sprite;
}

namespace game {

class DigitGlyphs {
public:
    // The digit's ink height for a text of fontSize pixels (Noto Sans Bold figures).
    static float HeightFor(int fontSize);
    // Width over height of digit d's ink.
    static float Aspect(int digit);
    // Digit d (1..9) in white on transparent, its ink `height` pixels tall; nullptr for
    // another digit or when no font can draw it.
    static std::shared_ptr<engine::Sprite> Picture(int digit, int height);
};

}  // namespace game
