/*
 * The tally is a list whose last entry is the game in play. BeginGame appends that entry, Solved
 * and EndGame write to it through games_.back(), and EndGame closes it, after which both ignore
 * further calls until the next BeginGame.
 */
#include "game/core/RunTally.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/core/GameHelper.h"
#include "game/core/MiniGame.h"

namespace game {

int PlayedGame::SolvedCount() const { return static_cast<int>(std::count(solved.begin(), solved.end(), true)); }

void RunTally::Begin() {
    games_.clear();
    open_ = false;
}

void RunTally::BeginGame(int game) {
    PlayedGame g;
    g.game = game;
    games_.push_back(g);
    open_ = true;
    startedAt_ = engine::Time::time;
}

void RunTally::Grow(PlayedGame& g, int repetitions) {
    if (static_cast<int>(g.solved.size()) < repetitions) {
        g.solved.resize(repetitions, false);
    }
}

void RunTally::Solved(int repetition, float points) {
    // A board answered before its game began counts as its first repetition.
    repetition = std::max(repetition, 1);
    if (!open_ || games_.empty() || repetition > 1000) return;
    PlayedGame& g = games_.back();
    Grow(g, repetition);
    g.solved[repetition - 1] = true;
    g.points += points;
}

void RunTally::EndGame(const MiniGame* game) {
    if (!open_ || games_.empty()) return;
    open_ = false;
    PlayedGame& g = games_.back();
    g.seconds = static_cast<float>(engine::Time::time - startedAt_);
    // Repetitions begun but not solved enter the list here: with repetition 2 the last one solved
    // and currentRepetition at 5, solved grows from 2 entries to 5. Grow never shortens the list.
    if (game) Grow(g, std::clamp(game->currentRepetition, 0, 1000));
    g.levels.resize(g.solved.size(), GameHelper::difficulty);
}

}  // namespace game
