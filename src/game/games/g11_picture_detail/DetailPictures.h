#pragma once
namespace game {

// Makes the detailed scenes loadable by path, "detail/<n>": the strewn shapes drawn on the
// scene's background with its pool pictures at the spots. Drawn on first use.
void RegisterDetailPictures();

}  // namespace game
