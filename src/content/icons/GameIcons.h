#pragma once
// The pictures of the first fourteen mini-games, one per game on the 24-unit grid of
// IconCanvas, named after what the game asks of the player. Each game's info refers to its
// icon by this name; IconShapes lists them with the interface icons. A later game may as
// well bring its drawing in its own folder (GameInfo::drawIcon).
#include "content/icons/IconCanvas.h"

namespace content::gameicons {

void Sequence(IconCanvas& c);     // 0: picture sequences
void TwoShapes(IconCanvas& c);    // 1: two shapes
void Match(IconCanvas& c);        // 2: matching
void Frequent(IconCanvas& c);     // 3: the most frequent number
void Reveal(IconCanvas& c);       // 4: picture reveal
void Arithmetic(IconCanvas& c);   // 5: mental arithmetic
void Search(IconCanvas& c);       // 6: hidden objects
void Cubes(IconCanvas& c);        // 7: cube tower
void Slice(IconCanvas& c);        // 8: picture slice
void Tubes(IconCanvas& c);        // 9: water colours
void SamePicture(IconCanvas& c);  // 10: same picture
void Detail(IconCanvas& c);       // 11: picture detail
void Memory(IconCanvas& c);       // 12: memory grid
void WordSearch(IconCanvas& c);   // 13: word search

}  // namespace content::gameicons
