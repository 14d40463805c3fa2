#pragma once
#include <string>
#include <vector>
namespace game {

// Makes the generated puzzles loadable by path: "seqNN" is a question picture and
// "seqNN/K" its answer K ("1" the right one). Pictures are drawn on first use.
void RegisterG0Pictures();
// The question picture names of the shipped puzzle set.
const std::vector<std::string>& G0PuzzleNames();

}  // namespace game
