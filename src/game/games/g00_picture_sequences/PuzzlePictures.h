#pragma once
#include <string>
#include <string_view>
#include <vector>
namespace game {

// Makes the generated puzzles loadable by path: "seqNN" is a question picture and
// "seqNN/K" its answer K ("1" the right one). Pictures are drawn on first use.
void RegisterPuzzlePictures();
// The question picture names of the shipped puzzle set.
const std::vector<std::string>& PuzzleNames();
// Those a difficulty plays (1, 2, anything else = 3).
std::vector<std::string> PuzzleNamesFor(int difficulty);
// The side, on the canvas, of the picture of an answer card.
inline constexpr int kAnswerPictureSide = 132;

}  // namespace game
