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
    static inline int DIFICULTAD = 2;        // 1 easy, 2 normal, 3 hard
    static inline bool SURVIVOR = false;     // a survival run is being played
    static inline bool PRACTICE = false;     // practice mode is being played
    static inline int MUTE = 0;              // 0 all sound, 1 music off, 2 silent
    static inline int PRACTICE_NUM_GAMES = 10;
    static inline std::array<int, 10> PRACTICE_GAMES_RESULT{};  // 1 solved, 0 not
    static inline int SHOW_HELP = 1;         // 1: the IQ test explains each game first
    static inline const std::array<std::string, 3> LEADERBOARD_NAMES{"leaderboard1", "leaderboard2", "leaderboard3"};
    static inline const std::array<std::string, 3> LEADERBOARD_NAMES_SURVIVOR{"leaderboardSurvivor1", "leaderboardSurvivor2",
                                                                               "leaderboardSurvivor3"};
    static constexpr engine::Color colorAcierto = engine::Color::RGBA8(117, 212, 113, 255);
    static constexpr engine::Color colorFallo = engine::Color::RGBA8(236, 73, 70, 255);

    // In-place shuffle: for i = 0 .. n-1, swap element i with a uniform pick from i .. n-1,
    // drawn from the engine's global generator.
    template <class T>
    static void RandomizeArray(std::span<T> items) {
        const int n = static_cast<int>(items.size());
        for (int i = 0; i < n; ++i) {
            int r = engine::Random::Range(i, n);
            std::swap(items[i], items[r]);
        }
    }
    template <class T, size_t N>
    static void RandomizeArray(std::array<T, N>& items) { RandomizeArray(std::span<T>(items)); }
    template <class T>
    static void RandomizeArray(std::vector<T>& items) { RandomizeArray(std::span<T>(items)); }

    // Interstitials: request one to have it ready; show it (if loaded) and request the next.
    static void RequestInterstitial();
    static void ShowIntestitial();

    // Store links and the text recommendation.
    static void openLinkRate();
    static void openRate() { openLinkRate(); }
    static void openLinkQuorvel();
    static void openLink(const std::string& socialLink);
    static void shareGame();

    // Resets every mode setting to its launch value (tests).
    static void ResetForTests();
};

}  // namespace game
