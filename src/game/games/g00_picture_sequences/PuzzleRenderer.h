#pragma once
// Draws a puzzle's question picture and its answer pictures on a transparent background
// (the game lays them on its white cards).
#include "content/shapes/PixelBuffer.h"
#include "game/games/g00_picture_sequences/Puzzle.h"

namespace game {

using content::PixelBuffer;

// The question picture's size in pixels; the template shows it at this size on the canvas.
inline constexpr int kQuestionWidth = 760;
inline constexpr int kQuestionHeight = 270;

// The shown cells in a row with a "?" cell last, or the 3 x 3 grid centred with the
// bottom-right cell a "?".
PixelBuffer RenderQuestion(const Puzzle& puzzle, int width, int height);
// The side of the box a figure of the question fills, in pixels of a width x height
// question picture: answers drawn with this box match the question's scale.
float QuestionFigureBox(const Puzzle& puzzle, int width, int height);
// Answer answerIndex (0 is the right one, "1") as a size x size picture, its figure in a
// box of figureBox pixels (at most the picture's 0.9). An index outside 0..5 gives a
// transparent picture and a diagnostic line.
PixelBuffer RenderAnswer(const Puzzle& puzzle, int answerIndex, int size, float figureBox);

}  // namespace game
