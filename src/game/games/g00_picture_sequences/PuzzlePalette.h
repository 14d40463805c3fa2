#pragma once
// Colours of the puzzle pictures, 0xAARRGGBB. The figure colours are calm tones that sit
// with the game's primary and accent; any two that a puzzle tells apart by colour must also
// differ clearly in lightness, so that a colour-blind player still sees the difference.
#include <cstdint>

namespace game {

class PuzzlePalette {
public:
    static constexpr int kFigureColourCount = 6;
    static constexpr uint32_t kInk = 0xFF1B1F3B;      // outlines and the question mark
    static constexpr uint32_t kPrimary = 0xFF5B5BD6;  // frame of the missing cell
    static constexpr uint32_t kMuted = 0xFF6B7194;    // the position family's frame
    static constexpr uint32_t kCellFace = 0xFFF4F1FB; // panel behind each shown cell
    static constexpr uint32_t kQuestionFace = 0xFFEAEAFB;

    // Opaque colour of figure colour index (clamped into range).
    static uint32_t FigureColour(int index);
    // Darker edge drawn round a figure of that colour.
    static uint32_t EdgeColour(int index);
    // Relative luminance (WCAG) of a figure colour.
    static float Luminance(int index);
    // Whether a puzzle may rely on telling these two colours apart.
    static bool Distinguishable(int a, int b);
};

}  // namespace game
