#pragma once
// What a scored run played, game by game, as it goes: which repetitions were solved and
// what each brought, and the game time each game took. The mode opens and closes the
// games; the mini-game base reports the solved repetitions. The history and the test
// review read it when the run ends.
#include <cstddef>
#include <vector>

namespace game {

class MiniGame;

struct PlayedGame {
    int game = -1;               // catalogue index
    std::vector<bool> solved;    // per repetition played
    float points = 0;            // what its solved repetitions brought (before the test's times 8)
    float seconds = 0;           // game time from its start to its hand-over
    // The difficulty (1 to 3) each repetition was played at; empty in a run stored before
    // the history kept it, when every repetition was at the run's difficulty.
    std::vector<int> levels;

    int SolvedCount() const;
    // The difficulty repetition i (0-based) was played at.
    int LevelOf(std::size_t i, int runDifficulty) const { return i < levels.size() ? levels[i] : runDifficulty; }
};

class RunTally {
public:
    // A new run; what the last one played is dropped.
    static void Begin();
    // Game `game` of the catalogue starts now (game time).
    static void BeginGame(int game);
    // Repetition `repetition` (1-based) of the game being played was solved for `points`.
    static void Solved(int repetition, float points);
    // The game being played handed over; every repetition it began counts as played, at
    // the difficulty the game was played at.
    static void EndGame(const MiniGame* game);
    static const std::vector<PlayedGame>& Games() { return games_; }

private:
    static void Grow(PlayedGame& g, int repetitions);
    static inline std::vector<PlayedGame> games_;
    static inline bool open_ = false;
    static inline double startedAt_ = 0;
};

}  // namespace game
