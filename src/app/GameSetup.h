#pragma once
// Everything the game registers before its first frame: data folder, log, preferences,
// settings, sounds, pictures, the games of the catalogue, the scenes and the ads.
#include "app/CommandLine.h"

namespace app {

// Folder, log, preference store, settings, seed, language and difficulty.
void SetUpServices(const CommandLine& cl);
// The engine's colours, sounds, pictures, games and scenes (needs no window). Sounds and
// pictures are made on workers, so this returns before they are ready.
void RegisterContent();
// Waits for those workers; call before the application (and SDL_ttf) shuts down.
void StopContentWorkers();
// Every mini-game of this build, with its content.
void RegisterGames();
// Whether this build has the game at index, before anything is registered.
bool IsGameInThisBuild(int index);
// How many games this build registers: its game indices run 0..GamesInThisBuild()-1.
int GamesInThisBuild();
// Opens the fonts of the type scale at the output's size now, so that the first screens
// do not stop to open them.
void PrewarmFonts(float canvasScale);
// The leaderboard service's address: --leaderboard-url, else the setting "leaderboard.url";
// "" when neither is given (or the setting is not an http:// or https:// address, which
// is logged).
std::string LeaderboardUrl(const CommandLine& cl);
// The online leaderboard: the service's client when LeaderboardUrl gives one, else the
// embedded backend in the data folder; and its shutdown.
void SetUpLeaderboard(const CommandLine& cl);
void ShutDownLeaderboard();
// Scores saved just before quitting still reach the online table: their read, compare and
// write run through the main-thread queue, which is drained here for at most `seconds`.
// Returns whether every save ended in time.
bool WaitForLeaderboardSaves(double seconds);
// The local ads with their cards.
void SetUpAds(bool withCards);
// The scene the game opens on, with the mode flags set as the menu's button would.
std::string FirstScene(const CommandLine& cl);

}  // namespace app
