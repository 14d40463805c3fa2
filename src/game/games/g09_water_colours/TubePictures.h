#pragma once
namespace game {

// Makes the tube pictures loadable by path: "proveta/recipient" is the glass drawn over a
// tube's bands (white outside it, so it masks the band corners on the card), and
// "proveta/colors/<pattern>" the white pattern laid over a band of that colour.
void RegisterTubePictures();

}  // namespace game
