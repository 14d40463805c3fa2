#pragma once
// Mode settings that live for the whole process and survive scene changes, the shuffle
// every mode and game uses, and the interstitial and store-link operations the screens
// call.
#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace game {

class GameHelper {
public:
    static inline int difficulty = 2;        // 1 easy, 2 normal, 3 hard
    static inline bool survival = false;     // a survival run is being played
    static inline bool practice = false;     // practice mode is being played
    static inline int soundMode = 0;              // 0 all sound, 1 music off, 2 silent
    static inline int practiceRounds = 10;
    static inline std::array<int, 10> practiceRoundsSolved{};  // 1 solved, 0 not
    // Adaptive practice: each round is a game of its own, of one repetition, at the round's
    // difficulty (the practice mode counts the rounds).
    static inline bool practiceRoundByRound = false;
    static inline int practiceEndLevel = 0;  // the last round's difficulty; 0: not adaptive
    static inline int showHelp = 1;         // 1: the IQ test explains each game first
    static inline bool showMascot = true;   // the mascot shows on the menu, in the modes and on the results
    static inline const std::array<std::string, 3> kTestCollections{"leaderboard1", "leaderboard2", "leaderboard3"};
    static inline const std::array<std::string, 3> kSurvivalCollections{"leaderboardSurvivor1", "leaderboardSurvivor2",
                                                                               "leaderboardSurvivor3"};
    static constexpr engine::Color kRightColour = engine::Color::RGBA8(117, 212, 113, 255);
    static constexpr engine::Color kWrongColour = engine::Color::RGBA8(236, 73, 70, 255);

    // In-place shuffle: for i = 0 .. n-1, swap element i with a uniform pick from i .. n-1,
    // drawn from the engine's global generator.
    template <class T>
    static void Shuffle(std::span<T> items) {
        const int n = static_cast<int>(items.size());
        for (int i = 0; i < n; ++i) {
            int r = engine::Random::Range(i, n);
            std::swap(items[i], items[r]);
        }
    }
    template <class T, size_t N>
    static void Shuffle(std::array<T, N>& items) { Shuffle(std::span<T>(items)); }
    template <class T>
    static void Shuffle(std::vector<T>& items) { Shuffle(std::span<T>(items)); }

    // Interstitials: request one to have it ready; show it (if loaded) and request the next.
    static void RequestInterstitial();
    static void ShowInterstitial();

    // Store links and the text recommendation.
    static void OpenRatePage();
    static void OpenRate() { OpenRatePage(); }
    static void OpenMoreGames();
    static void OpenLink(const std::string& socialLink);
    static void RecommendGame();

    // Resets every mode setting to its launch value (tests).
    static void ResetForTests();
};

}  // namespace game
