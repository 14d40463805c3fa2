#pragma once
// The animator states an answer plays when it is right (a pulse) and when it is wrong (a
// shake). The names are stored names, kept as the game has always spelled them.
namespace game::answer_states {

inline constexpr const char* kRight = "AciertoCarta";
inline constexpr const char* kWrong = "FalloCarta";

// Makes both states known to every animator. The mini-game base calls it when a game
// starts, so that a board built by any template plays them; calling it again is harmless.
void Register();

}  // namespace game::answer_states
